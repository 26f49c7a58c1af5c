#!/bin/sh
# Screenshots of the editor's settings pages filled from the sample project,
# of the window page's frame preview and of the two about-dialog previews,
# taken under a virtual X server. The PNGs go to BUILD/screenshots/pages
# (BUILD is $QB_BUILD_DIR or ./build); look at them after any change to a page.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QB_BUILD_DIR:-$ROOT/build}
OUT=$BUILD/screenshots/pages

"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target editor_pages_screenshots
mkdir -p "$OUT"
QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$BUILD/bin/editor_pages_screenshots" "$ROOT/examples/sample/sample.qbj" "$OUT"

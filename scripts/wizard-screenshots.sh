#!/bin/sh
# Screenshots of the new-book wizard (every page), the progress window, a
# wizard message box and a file dialog with the wizard's filter, taken under a
# virtual X server. The PNGs go to BUILD/screenshots (BUILD is $QB_BUILD_DIR or
# ./build); look at them after any change to the wizard or the Qt dialogs.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QB_BUILD_DIR:-$ROOT/build}
OUT=$BUILD/screenshots

"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target qbwizard_screenshots
mkdir -p "$OUT"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$BUILD/bin/qbwizard_screenshots" "$OUT"

#!/bin/sh
# Screenshots of the editor: the main window on every page, the table page with
# a selection and its further commands and the Edit menu at 900x640 and
# 1280x900, the options and project defaults dialogs, the splash and about box,
# the progress window while the Python documentation (python3-doc) is compiled,
# and the first page of the help book, taken under a virtual X server. The PNGs go to
# BUILD/screenshots/editor (BUILD is $QB_BUILD_DIR or ./build); look at them
# after any change to the editor's windows.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QB_BUILD_DIR:-$ROOT/build}
OUT=$BUILD/screenshots/editor

"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target editor_screenshots qbhelp qbhelp_en
mkdir -p "$OUT"
PYTHON_HTML=$(ls -d /usr/share/doc/python3*/html 2>/dev/null | head -n 1 || true)
# The editor as a Chinese desktop shows it (OUT), and as any other (OUT/en),
# and in English at 200 % (OUT/en-2x).
shoot() {
    mkdir -p "$1"
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 $2" \
        "$BUILD/bin/editor_screenshots" "$1" "$ROOT/examples/sample/book" $PYTHON_HTML
}
LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 shoot "$OUT" 1280x1024x24
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 shoot "$OUT/en" 1280x1024x24
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 QT_SCALE_FACTOR=2 shoot "$OUT/en-2x" 2560x2048x24

# The help books open in the reader (WebEngine's sandbox cannot start as root).
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
QT_QPA_PLATFORM=offscreen "$BUILD/bin/qbhelp.exe" --screenshot "$OUT/help.png"
QT_QPA_PLATFORM=offscreen "$BUILD/bin/qbhelp_en.exe" --screenshot "$OUT/en/help.png"
echo "$OUT/help.png" "$OUT/en/help.png"

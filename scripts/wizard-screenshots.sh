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
mkdir -p "$OUT" "$OUT/wizard-en" "$OUT/wizard-en-2x"
# As a Chinese desktop shows it (OUT), as any other (OUT/wizard-en), and in
# English at 200 % (OUT/wizard-en-2x).
LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$BUILD/bin/qbwizard_screenshots" "$OUT"
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$BUILD/bin/qbwizard_screenshots" "$OUT/wizard-en"
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 2560x2048x24" "$BUILD/bin/qbwizard_screenshots" "$OUT/wizard-en-2x"

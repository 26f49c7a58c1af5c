#!/bin/sh
# Screenshots of the editor's link report on Debian's Python documentation
# (python3.11-doc): the project `qbc new` and `qbc toc --from-headings` make,
# opened in the editor at its default size and at 1280x900, the report opened
# from the task list while it checks and once it is done, and the preview of
# the first error. The PNGs go to BUILD/screenshots/link-report (BUILD is
# $QB_BUILD_DIR or ./build); the program prints how long the check took.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QB_BUILD_DIR:-$ROOT/build}
OUT=$BUILD/screenshots/link-report
PYTHON_DOCS=/usr/share/doc/python3.11/html

"$ROOT/scripts/setup.sh"
"$ROOT/scripts/setup.sh" python3.11-doc
cmake --build "$BUILD" --target editor_report_screenshots qbc
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BUILD/bin/qbc" new "$WORK/python.qbj" --source "$PYTHON_DOCS" >/dev/null
"$BUILD/bin/qbc" toc "$WORK/python.qbj" --from-headings >/dev/null
# WebEngine's sandbox cannot start as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1400x1000x24" \
    "$BUILD/bin/editor_report_screenshots" "$OUT" "$WORK/python.qbj"

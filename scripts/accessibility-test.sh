#!/bin/sh
# Reads a program's windows over the accessibility bus, as a screen reader
# would (scripts/accessibility-check.py), on a virtual X server and a session
# bus of their own, with settings of their own.
#   accessibility-test.sh BIN PROGRAM [CHECK-OPTION...]
#   BIN: the programs (build/bin); PROGRAM: reader (on the sample book)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=$(cd "$1" && pwd)
PROGRAM=$2
shift 2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME="$WORK/config"
# WebEngine's sandbox cannot start as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1

"$ROOT/scripts/sample-project.sh" "$BIN/qbc" "$WORK/sample.qbj" "$WORK"
case $PROGRAM in
reader)
    "$BIN/qbc" build "$WORK/sample.qbj" --quiet
    set -- "$@" -- "$BIN/Lectorin.exe" "$WORK"/*.ebk
    ;;
*)
    echo "accessibility-test.sh: no such program: $PROGRAM" >&2
    exit 2
    ;;
esac
# Tests run side by side: each looks for a free display from a number of its
# own, so two never take the same one.
QT_QPA_PLATFORM=xcb xvfb-run -a -n $(($$ % 400 + 100)) -s "-screen 0 1366x768x24" \
    dbus-run-session -- "$ROOT/scripts/accessibility-check.py" "$@"

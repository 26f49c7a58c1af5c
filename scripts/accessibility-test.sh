#!/bin/sh
# Reads a program's windows over the accessibility bus, as a screen reader
# would (scripts/accessibility-check.py), on a virtual X server and a session
# bus of their own, with settings of their own.
#   accessibility-test.sh BIN reader           the reader on the sample book
#   accessibility-test.sh BIN editor LANGUAGE  the editor on the sample project
#   accessibility-test.sh BIN wizard LANGUAGE  each page of the wizard, under
#                                              LANG=LANGUAGE (en_US.UTF-8:
#                                              no Chinese text anywhere)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=$(cd "$1" && pwd)
PROGRAM=$2
WORK=$(mktemp -d)
XVFB=
trap '[ -z "$XVFB" ] || kill "$XVFB"; rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME="$WORK/config"
# WebEngine's sandbox cannot start as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1

# A virtual screen of 1366 by 768, kept as it is between the programs shown
# (-noreset), on a display number far from the usual
# ones (tests side by side, other programs' servers, which may share the
# abstract socket names while not sharing /tmp), tried until one is free.
try=0
while :; do
    try=$((try + 1))
    [ "$try" -le 20 ] || { echo "no free display for Xvfb" >&2; exit 2; }
    number=$(( ($$ * 31 + try * 977) % 40000 + 2000 ))
    rm -f "$WORK/display"
    Xvfb ":$number" -displayfd 9 -screen 0 1366x768x24 -nolisten tcp -noreset \
        9>"$WORK/display" 2>/dev/null &
    XVFB=$!
    while [ ! -s "$WORK/display" ] && kill -0 "$XVFB" 2>/dev/null; do sleep 0.1; done
    [ -s "$WORK/display" ] && break
    XVFB=
done
export DISPLAY=":$(cat "$WORK/display")" QT_QPA_PLATFORM=xcb
check() {
    dbus-run-session -- "$ROOT/scripts/accessibility-check.py" "$@"
}

case $PROGRAM in
reader)
    "$ROOT/scripts/sample-project.sh" "$BIN/qbc" "$WORK/sample.qbj" "$WORK"
    "$BIN/qbc" build "$WORK/sample.qbj" --quiet
    check -- "$BIN/Lectorin.exe" "$WORK"/*.ebk
    ;;
editor)
    export LANG="$3" LC_ALL="$3"
    "$ROOT/scripts/sample-project.sh" "$BIN/qbc" "$WORK/sample.qbj" "$WORK"
    case $LANG in
    zh*) set -- --expect "方案详细信息" ;;
    *)
        # The sample's description is partly Chinese: the author's own text,
        # not the editor's.
        "$BIN/qbc" set "$WORK/sample.qbj" "description=A short illustrated tour." >/dev/null
        set -- --no-chinese --expect "Project Details"
        ;;
    esac
    check --settle 5 "$@" -- "$BIN/quillbind" "$WORK/sample.qbj"
    ;;
wizard)
    export LANG="$3" LC_ALL="$3"
    case $LANG in
    zh*) set -- --expect "Quillbind 向导" ;;
    *) set -- --no-chinese --expect "Quillbind Wizard" ;;
    esac
    for page in 0 1 2 3 4 5; do
        echo "page $page:"
        check --settle 1 "$@" -- "$BIN/qbwizard_show" "$page"
    done
    ;;
*)
    echo "accessibility-test.sh: no such program: $PROGRAM" >&2
    exit 2
    ;;
esac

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
    # The tour: every page by its link in the navigation pane (the link's
    # caption, then the page's heading), then every window of the editor,
    # opened from its menu or button and closed again (the link report takes
    # the task list's place; the compile's progress window stays while its
    # last message is shown; the about box, a picture that closes at a click,
    # comes last).
    case $LANG in
    zh*)
        set -- --expect "方案详细信息" \
            --open "编译程序选项=编译程序选项" --open "文件=文件" --open "字体=字体" \
            --open "eBook 图标=E-Book 图标" --open "内容目录=内容目录" --open "闪屏=闪屏" \
            --open "窗体大小与风格=窗体大小与风格" --open "eBook 查看器=eBook 查看器" \
            --open "关于对话框=关于对话框" --open "eBook 标识=标识" \
            --open "方案详细信息=方案详细信息" \
            --open "任务列表=任务列表" --open "链接报告=链接报告" --close "关闭=链接报告" \
            --open "选项...=选项" --close "取消=选项" \
            --open "默认方案(D)...=方案默认设置" --close "取消=方案默认设置" \
            --open "编译(C)...=编译成功完成。现在打开它吗？" \
            --close "否(N)=编译成功完成。现在打开它吗？" --open "关于(A)=电子书制作工具"
        ;;
    *)
        # The sample's description is partly Chinese: the author's own text,
        # not the editor's.
        "$BIN/qbc" set "$WORK/sample.qbj" "description=A short illustrated tour." >/dev/null
        set -- --no-chinese --expect "Project Details" \
            --open "Compiler Options=Compiler Options" --open "Files=Files" --open "Fonts=Fonts" \
            --open "eBook Icon=eBook Icon" --open "Table of Contents=Table of Contents" \
            --open "Splash Screen=Splash Screen" \
            --open "Window Size and Style=Window Size and Style" \
            --open "eBook Reader=eBook Reader" --open "About Dialog=About Dialog" \
            --open "eBook Logo=Logo" --open "Project Details=Project Details" \
            --open "Task List=Task List" --open "Link Report=Link Report" \
            --close "Close=Link Report" \
            --open "Options...=Options" --close "Cancel=Options" \
            --open "Default Project...=Project Defaults" --close "Cancel=Project Defaults" \
            --open "Compile...=The eBook was compiled. Do you want to open it now?" \
            --close "No=The eBook was compiled. Do you want to open it now?" \
            --open "About=eBook Making Tool"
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

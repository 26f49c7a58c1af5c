#!/bin/sh
# The editor under a real window manager (openbox on a virtual X server),
# driven by keys as a user would: the main window's caption reads exactly
# "Quillbind - PATH", a dialog and a message box keep their own captions,
# Save As through the real file dialog writes the copy and renames the
# window, and Alt+X quits.
# Usage: under_window_manager.sh QUILLBIND QBC
set -eu

if [ -z "${UNDER_WM:-}" ]; then
    export UNDER_WM=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$@"
fi

QUILLBIND=$1
QBC=$2
WORK=$(mktemp -d)
trap 'kill "$WM" 2>/dev/null || true; rm -rf "$WORK"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The caption of window $1 as the window manager shows it.
caption() {
    xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# Waits up to 20 s for a visible window of the editor named exactly $1 and
# prints its id.
window_named() {
    i=0
    while [ $i -lt 100 ]; do
        for id in $(xdotool search --onlyvisible --pid "$EDITOR" 2>/dev/null); do
            [ "$(caption "$id")" = "$1" ] && echo "$id" && return 0
        done
        i=$((i + 1))
        sleep 0.2
    done
    echo "no window named '$1'; the editor shows:" >&2
    for id in $(xdotool search --onlyvisible --pid "$EDITOR" 2>/dev/null); do
        echo "  '$(caption "$id")'" >&2
    done
    return 1
}

mkdir -p "$WORK/book" "$WORK/config"
printf '<html><head><title>Window manager book</title></head><body><p>x</p></body></html>\n' \
    >"$WORK/book/index.htm"
"$QBC" new "$WORK/p.qbj" --source "$WORK/book" >/dev/null

openbox >/dev/null 2>&1 &
WM=$!
sleep 1

[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
# The captions are the product's Chinese texts, which the editor shows on a
# Chinese desktop (the language is the editor's alone: the tools read here
# keep theirs).
XDG_CONFIG_HOME=$WORK/config QT_QPA_PLATFORM=xcb LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 \
    "$QUILLBIND" "$WORK/p.qbj" &
EDITOR=$!

main=$(window_named "Quillbind - $WORK/p.qbj") || fail "the main window's caption"
xdotool windowactivate --sync "$main"

# A dialog: 方案(P), 默认方案(D)...
xdotool key --clearmodifiers alt+p d
defaults=$(window_named "方案默认设置") || fail "the project defaults dialog's caption"
# Its frame asks for no minimise and no maximise box (the Motif decorations,
# third field, without 0x20 and 0x40). Openbox draws its buttons whatever a
# window asks; other window managers follow the hints.
decorations=$(xprop -id "$defaults" _MOTIF_WM_HINTS | sed -n 's/.* = [^,]*, [^,]*, \([^,]*\),.*/\1/p')
[ -n "$decorations" ] && [ $((decorations & 0x61)) -eq 0 ] ||
    fail "the dialog's frame asks for decorations $decorations"
xdotool windowactivate --sync "$defaults" key Escape
sleep 0.5

# A message box: 工具(T), 导出 EPUB... (the first enabled entry, as there is
# no book to run yet) ends with "导出完成".
xdotool windowactivate --sync "$main" key --clearmodifiers alt+t Return
box=$(window_named "导出完成") || fail "the message box's caption"
xdotool windowactivate --sync "$box" key Return
sleep 0.5

# Save As through the file dialog: 文件(F), 另存为(A)...
xdotool windowactivate --sync "$main" key --clearmodifiers alt+f a
dialog=$(window_named "Save eBook Project File As") || fail "the Save As dialog's caption"
xdotool windowactivate --sync "$dialog" key ctrl+a
xdotool type --delay 20 "$WORK/copy.qbj"
xdotool key Return
window_named "Quillbind - $WORK/copy.qbj" >/dev/null || fail "the caption after Save As"
# The copy holds the project: its title, and its book's ID.
for value in "<title>Window manager book" "$(grep -o '<guid>[^<]*' "$WORK/p.qbj")"; do
    grep -qF "$value" "$WORK/copy.qbj" || fail "the copy lacks $value"
done

# Alt+X quits; nothing is unsaved, so nothing is asked.
xdotool windowactivate --sync "$main" key --clearmodifiers alt+x
i=0
while kill -0 "$EDITOR" 2>/dev/null; do
    i=$((i + 1))
    [ $i -lt 50 ] || fail "Alt+X did not quit the editor"
    sleep 0.2
done
wait "$EDITOR" || fail "the editor's exit status"
echo "caption, dialog, message box, Save As and Alt+X as a user sees them"

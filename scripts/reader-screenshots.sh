#!/bin/sh
# Screenshots of the sample book in the reader on a virtual X server: the
# window with its contents panel, the about box and the splash.
#   reader-screenshots.sh [BIN]   BIN: the programs (build/bin); pictures go
#                                 to BIN/../screenshots
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=$(cd "${1:-$ROOT/build/bin}" && pwd)
OUT=$BIN/../screenshots
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

mkdir -p "$OUT"
"$ROOT/scripts/sample-project.sh" "$BIN/qbc" "$WORK/sample.qbj" "$WORK"
"$BIN/qbc" build "$WORK/sample.qbj" --quiet
EBOOK=$(ls "$WORK"/*.ebk)

# WebEngine's sandbox cannot start as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
shoot() {
    name=$1
    shift
    xvfb-run -a -s "-screen 0 ${SCREEN:-1280x900x24}" "$BIN/Lectorin.exe" "$@" --screenshot "$OUT/$name.png"
    echo "$OUT/$name.png"
}
shoot reader-window "$EBOOK"
shoot reader-about "$EBOOK" --screenshot-of about
shoot reader-splash "$EBOOK" --screenshot-of splash
# The project preview: the same pages straight from the source folder.
shoot reader-preview "$WORK/sample.qbj"
# At twice the size, on a screen of 1366 by 768 at 200 %, every icon and
# picture drawn by the reader as sharp as the text.
QT_SCALE_FACTOR=2 SCREEN=2732x1536x24 shoot reader-window-2x "$EBOOK"
QT_SCALE_FACTOR=2 SCREEN=2732x1536x24 shoot reader-about-2x "$EBOOK" --screenshot-of about
# Dark pages, as the reader chose them (in settings of this run's own).
export XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$XDG_CONFIG_HOME/morvane software"
printf '[Lectorin]\nDarkPages=true\n' >"$XDG_CONFIG_HOME/morvane software/Quillbind.conf"
shoot reader-dark-pages "$EBOOK"

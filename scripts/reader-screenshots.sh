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
    xvfb-run -a -s "-screen 0 1280x900x24" "$BIN/Lectorin.exe" "$@" --screenshot "$OUT/$name.png"
    echo "$OUT/$name.png"
}
shoot reader-window "$EBOOK"
shoot reader-about "$EBOOK" --screenshot-of about
shoot reader-splash "$EBOOK" --screenshot-of splash
# The project preview: the same pages straight from the source folder.
shoot reader-preview "$WORK/sample.qbj"

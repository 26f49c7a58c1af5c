#!/bin/sh
# The main job on the sample book: instantiate its project in the build folder,
# pointing at this clone's copy of the book, and show it; then build it as a
# book file and as a self-executing book, verify both and open both headless.
#   build-sample.sh [BIN [OUT]]   BIN: the programs (build/bin), OUT: BIN/../sample
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=${1:-$ROOT/build/bin}
OUT=${2:-$(cd "$BIN/.." && pwd)/sample}
BOOK=$ROOT/examples/sample/book
PROJECT=$OUT/sample.qbj

mkdir -p "$OUT"
"$ROOT/scripts/sample-project.sh" "$BIN/qbc" "$PROJECT" "$OUT"
"$BIN/qbc" show "$PROJECT"

# Both kinds of book: a book file (.ebk) for the reader, and a self-executing
# book (.exe): the reader Lectorin.exe with the package behind it.
NAME=$("$BIN/qbc" show "$PROJECT" | sed -n 's/^ebk_filename = //p')
"$BIN/qbc" set "$PROJECT" self_executable=no
"$BIN/qbc" build "$PROJECT"
"$BIN/qbc" set "$PROJECT" self_executable=yes
"$BIN/qbc" build "$PROJECT"
"$BIN/qbc" verify "$OUT/$NAME.ebk" "$BOOK"
"$BIN/qbc" verify "$OUT/$NAME.exe" "$BOOK"

# Each book opens in the reader (headless here) and leaves a picture of its
# first page. WebEngine's sandbox cannot start as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
open_headless() {
    picture=$1
    shift
    if ! QT_QPA_PLATFORM=offscreen "$@" --screenshot "$picture" 2>"$OUT/reader.log"; then
        cat "$OUT/reader.log" >&2
        exit 1
    fi
}
open_headless "$OUT/$NAME.png" "$OUT/$NAME.exe"
open_headless "$OUT/$NAME-ebk.png" "$BIN/Lectorin.exe" "$OUT/$NAME.ebk"

cat <<EOF
The sample book is ready:
  self-executing book  $OUT/$NAME.exe   (run it)
  book file            $OUT/$NAME.ebk   (open it: $BIN/Lectorin.exe $OUT/$NAME.ebk)
  project preview      $BIN/Lectorin.exe $PROJECT
  its first page       $OUT/$NAME.png
EOF

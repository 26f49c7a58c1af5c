#!/bin/sh
# The main job on the sample book: instantiate its project in the build folder,
# pointing at this clone's copy of the book, and show it.
#   build-sample.sh [BIN [OUT]]   BIN: the programs (build/bin), OUT: BIN/../sample
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=${1:-$ROOT/build/bin}
OUT=${2:-$BIN/../sample}
BOOK=$ROOT/examples/sample/book
PROJECT=$OUT/sample.qbj

mkdir -p "$OUT"
cp "$ROOT/examples/sample/sample.qbj" "$PROJECT"
# sample.qbj names its files below the placeholder folder /quillbind-sample.
"$BIN/qbc" set "$PROJECT" \
    "ebook_directory=$BOOK" \
    "start_page=$BOOK/index.htm" \
    "ebook_icon=$BOOK/images/book.ico" \
    "splash_image=$BOOK/images/splash.gif" \
    "logo_image=$BOOK/images/logo.gif" \
    "about_dialog.content_file=$BOOK/about.htm" \
    "target_directory=$OUT"
"$BIN/qbc" show "$PROJECT"

#!/bin/sh
# Writes the sample project to PROJECT, pointing at this clone's copy of the
# sample book, with the books going to OUTPUT_FOLDER.
#   sample-project.sh QBC PROJECT OUTPUT_FOLDER
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
QBC=$1
PROJECT=$2
OUTPUT_FOLDER=$3
BOOK=$ROOT/examples/sample/book

cp "$ROOT/examples/sample/sample.qbj" "$PROJECT"
# sample.qbj names its files below the placeholder folder /quillbind-sample.
"$QBC" set "$PROJECT" \
    "ebook_directory=$BOOK" \
    "start_page=$BOOK/index.htm" \
    "ebook_icon=$BOOK/images/book.ico" \
    "splash_image=$BOOK/images/splash.gif" \
    "logo_image=$BOOK/images/logo.gif" \
    "about_dialog.content_file=$BOOK/about.htm" \
    "target_directory=$OUTPUT_FOLDER"

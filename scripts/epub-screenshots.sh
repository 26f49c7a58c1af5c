#!/bin/sh
# Pictures of exported EPUBs in a reading system other than ours: MuPDF's
# (package mupdf-tools, installed here if missing), which lays EPUB out with
# its own engine. The sample book's first pages, and pages of the Python
# documentation with its table of contents from its headings. (MuPDF lays
# the two-column table of Python's start page out badly, from the source
# folder as from the EPUB.)
#   epub-screenshots.sh [BIN]   BIN: the programs (build/bin); pictures go
#                               to BIN/../screenshots
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=$(cd "${1:-$ROOT/build/bin}" && pwd)
OUT=$BIN/../screenshots
DOCS=/usr/share/doc/python3.11/html
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

"$ROOT/scripts/setup.sh" mupdf-tools python3.11-doc
mkdir -p "$OUT"

"$ROOT/scripts/sample-project.sh" "$BIN/qbc" "$WORK/sample.qbj" "$WORK/sample"
"$BIN/qbc" build "$WORK/sample.qbj" --epub --quiet
"$BIN/qbc" new "$WORK/python.qbj" --source "$DOCS" >/dev/null
"$BIN/qbc" set "$WORK/python.qbj" "target_directory=$WORK/python" >/dev/null
"$BIN/qbc" toc "$WORK/python.qbj" --from-headings >/dev/null
"$BIN/qbc" build "$WORK/python.qbj" --epub --quiet 2>/dev/null

# A phone-sized page at 96 dots per inch; MuPDF numbers the pages it lays out.
shoot() {
    mutool draw -q -r 96 -W 480 -H 720 -S 11 -o "$OUT/$1-%d.png" "$2" "$3"
    ls "$OUT/$1"-*.png
}
shoot epub-sample "$(ls "$WORK"/sample/*.epub)" 1-3
# The start page, and a page of "What's New" in the theme's styles.
shoot epub-python "$(ls "$WORK"/python/*.epub)" 1,6

#!/bin/sh
# EPUB benchmarks: `qbc build --epub` against `zip -q -r -6` of the same
# folder (time, size, peak memory), pinned to two cores with taskset as the
# goal is stated for the project's 2-core machines, and unpinned; `qbc
# import` of the EPUB made; the pages read without the parser's tree against
# the parser's (epub_tests); epubcheck's verdict on the EPUB, by message.
#
# usage: bench/epub/run.sh [BIN]     BIN: folder holding qbc and epub_tests
#                                    (default build/bin)
#
# Corpus: Debian's python3.11-doc HTML tree (installed here if missing). Each
# time is given as the best and the median of RUNS runs (default 7), the two
# commands of a ratio run in turn.
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN=$(cd "${1:-$ROOT/build/bin}" && pwd)
DOCS=/usr/share/doc/python3.11/html
RUNS=${RUNS:-7}

"$ROOT/scripts/setup.sh" python3.11-doc zip time bc epubcheck

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# timed COMMAND: wall seconds (to the millisecond) and peak resident KiB.
timed() {
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$WORK/time" sh -c "$1" >/dev/null 2>&1
    end=$(date +%s%N)
    read -r kib < "$WORK/time"
    echo "$(printf '%.3f' "$(echo "scale=4; ($end - $start) / 1000000000" | bc)") $kib"
}

# best FILE / median FILE: of the seconds listed one a line.
best() { sort -n "$1" | head -1; }
median() { sort -n "$1" | sed -n "$(( ($(wc -l < "$1") + 1) / 2 ))p"; }
ratio() { printf '%.2f' "$(echo "scale=4; $1 / $2" | bc)"; }

cat > "$WORK/docs.qbj" <<XML
<?xml version="1.0"?>
<project><config>
<title>Python documentation</title>
<ebook_directory>$DOCS</ebook_directory>
<start_page>$DOCS/index.html</start_page>
<target_directory>$WORK/out</target_directory>
<ebk_filename>docs</ebk_filename>
</config><toc/></project>
XML

# measure LABEL PREFIX: the export and zip, each run under PREFIX.
measure() {
    label=$1
    prefix=$2
    : > "$WORK/epub.times"
    : > "$WORK/zip.times"
    peak=0
    for _ in $(seq "$RUNS"); do
        set -- $(timed "exec $prefix '$BIN/qbc' build --epub --quiet '$WORK/docs.qbj'")
        echo "$1" >> "$WORK/epub.times"
        [ "$2" -le "$peak" ] || peak=$2
        set -- $(timed "cd '$DOCS' && rm -f '$WORK/docs.zip' && exec $prefix zip -q -r -6 '$WORK/docs.zip' .")
        echo "$1" >> "$WORK/zip.times"
    done
    echo "  $label:"
    echo "    qbc build --epub  best $(best "$WORK/epub.times") s  median $(median "$WORK/epub.times") s"
    echo "    zip -q -r -6      best $(best "$WORK/zip.times") s  median $(median "$WORK/zip.times") s"
    echo "    ratio  best $(ratio "$(best "$WORK/epub.times")" "$(best "$WORK/zip.times")")" \
         " median $(ratio "$(median "$WORK/epub.times")" "$(median "$WORK/zip.times")") (goal <= 0.75)"
    echo "    peak memory of the export  $peak KiB (goal <= $goal_kib KiB)"
}

largest=$(find "$DOCS" -type f -printf '%s\n' | sort -n | tail -1)
goal_kib=$(( (largest * 5 / 2 + 64 * 1048576) / 1024 ))
echo "Python docs ($(find "$DOCS" -type f | wc -l) files, largest $largest bytes)," \
     "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $RUNS runs each:"
measure "pinned to two cores (taskset -c 0,1)" "taskset -c 0,1"
measure "unpinned" ""
epub_size=$(stat -c %s "$WORK/out/docs.epub")
zip_size=$(stat -c %s "$WORK/docs.zip")
echo "  size  epub $epub_size  zip $zip_size  ratio $(printf '%.3f' "$(echo "scale=4; $epub_size / $zip_size" | bc)") (goal <= 1.05)"

: > "$WORK/import.times"
for i in $(seq "$RUNS"); do
    set -- $(timed "exec taskset -c 0,1 '$BIN/qbc' import '$WORK/out/docs.epub' '$WORK/import$i.qbj'")
    echo "$1" >> "$WORK/import.times"
    rm -rf "$WORK/import$i" "$WORK/import$i.qbj"
done
echo "  qbc import (pinned)  best $(best "$WORK/import.times") s  median $(median "$WORK/import.times") s (goal <= 1 s)"

# Pages that skip the parser's tree give the XHTML its walk gives.
echo "plain pages: $(QB_PLAIN_PAGES=$DOCS "$BIN/epub_tests" \
    --gtest_filter=XhtmlPageTest.PlainPagesOfAFolderGiveWhatTheParserGives 2>&1 |
    grep -E 'pages, |FAILED' | head -1)"

echo "epubcheck, messages by kind:"
java -jar /usr/share/java/epubcheck.jar "$WORK/out/docs.epub" 2>&1 |
    sed -n 's/^\(ERROR\|WARNING\)(\([A-Z0-9-]*\)): [^:]*([0-9,-]*): \(.*\)$/\1 \2 \3/p' |
    sed 's/"[^"]*"/"..."/g' | cut -c1-160 | sort | uniq -c | sort -rn

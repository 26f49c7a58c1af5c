#!/bin/sh
# EPUB benchmarks: `qbc build --epub` against `zip -q -r -6` of the same
# folder (time, size, peak memory), `qbc import` of the EPUB made, and
# epubcheck's verdict on it, grouped by message.
#
# usage: bench/epub/run.sh [BIN]     BIN: folder holding qbc (default build/bin)
#
# Corpus: Debian's python3.11-doc HTML tree (installed here if missing). Every
# time is the best of five runs, the two commands of the ratio run in turn.
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN=$(cd "${1:-$ROOT/build/bin}" && pwd)
DOCS=/usr/share/doc/python3.11/html
RUNS=5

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

smaller() { [ -z "$2" ] || [ "$(echo "$1 < $2" | bc)" = 1 ] && echo "$1" || echo "$2"; }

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

epub_cmd="exec '$BIN/qbc' build --epub --quiet '$WORK/docs.qbj'"
zip_cmd="cd '$DOCS' && rm -f '$WORK/docs.zip' && exec zip -q -r -6 '$WORK/docs.zip' ."
best_epub=""
best_zip=""
peak=0
for _ in $(seq "$RUNS"); do
    set -- $(timed "$epub_cmd")
    best_epub=$(smaller "$1" "$best_epub")
    [ "$2" -le "$peak" ] || peak=$2
    set -- $(timed "$zip_cmd")
    best_zip=$(smaller "$1" "$best_zip")
done
epub_size=$(stat -c %s "$WORK/out/docs.epub")
zip_size=$(stat -c %s "$WORK/docs.zip")
largest=$(find "$DOCS" -type f -printf '%s\n' | sort -n | tail -1)
goal_kib=$(( (largest * 5 / 2 + 64 * 1048576) / 1024 ))

best_import=""
for i in $(seq "$RUNS"); do
    set -- $(timed "exec '$BIN/qbc' import '$WORK/out/docs.epub' '$WORK/import$i.qbj'")
    best_import=$(smaller "$1" "$best_import")
done

echo "Python docs ($(find "$DOCS" -type f | wc -l) files, largest $largest bytes), on $(nproc) cores:"
echo "  qbc build --epub  ${best_epub} s   zip -q -r -6  ${best_zip} s   ratio $(printf '%.2f' "$(echo "scale=4; $best_epub / $best_zip" | bc)") (goal <= 0.75)"
echo "  size  epub $epub_size  zip $zip_size  ratio $(printf '%.3f' "$(echo "scale=4; $epub_size / $zip_size" | bc)") (goal <= 1.05)"
echo "  peak memory  ${peak} KiB  (goal <= $goal_kib KiB)"
echo "  qbc import  ${best_import} s (goal <= 1 s)"
echo "epubcheck, messages by kind:"
java -jar /usr/share/java/epubcheck.jar "$WORK/out/docs.epub" 2>&1 |
    sed -n 's/^\(ERROR\|WARNING\)(\([A-Z0-9-]*\)): [^:]*([0-9,-]*): \(.*\)$/\1 \2 \3/p' |
    sed 's/"[^"]*"/"..."/g' | sort | uniq -c | sort -rn

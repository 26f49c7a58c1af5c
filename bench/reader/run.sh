#!/bin/sh
# Reader benchmarks: time from the start of the reader to the end of the
# first page's load, and its memory once the book is open and shown, for the
# sample book, Debian's Python documentation built as a book, and books made
# here whose contents panel is large: tables of 10,000 and 200,000 entries, a
# folder tree of 50,000 pages.
#
# usage: bench/reader/run.sh [BIN]   BIN: folder holding qbc and
#                                    reader_startup_bench (default build/bin;
#                                    configure with -DQB_BUILD_BENCHMARKS=ON)
# Every figure is the best of five runs.
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN=$(cd "${1:-$ROOT/build/bin}" && pwd)
PYTHON_DOCS=/usr/share/doc/python3.11/html
RUNS=${RUNS:-5}

"$ROOT/scripts/setup.sh" python3.11-doc

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"

# book NAME SOURCE START: builds SOURCE into $WORK/NAME.ebk.
book() {
    "$BIN/qbc" new "$WORK/$1.qbj" --source "$2" --start-page "$2/$3" --title "$1" \
        --output-folder "$WORK" --name "$1" --ebk >/dev/null
    "$BIN/qbc" build "$WORK/$1.qbj" --quiet
}

# measure NAME: best start-up time of five runs, and the memory of that run.
measure() {
    best=""
    for _ in $(seq "$RUNS"); do
        set -- $("$BIN/reader_startup_bench" "$WORK/$NAME.ebk" 2>/dev/null)
        if [ -z "$best" ] || [ "$1" -lt "$best" ]; then
            best=$1 from_main=$2 open_kib=$3 shown_kib=$4
        fi
    done
    size_kib=$(( $(stat -c %s "$WORK/$NAME.ebk") / 1024 ))
    # The goals are set against the sample, measured first.
    : "${sample_ms:=$best}" "${sample_kib:=$shown_kib}"
    printf '%-14s %9s KiB  %6s ms  %6s ms  %9s KiB  %9s KiB  %7s ms  %6s MiB\n' \
        "$NAME" "$size_kib" "$best" "$from_main" "$open_kib" "$shown_kib" \
        "$((best - sample_ms))" "$(((shown_kib - sample_kib) / 1024))"
}

# pages DIR COUNT: COUNT small pages DIR/p1.htm ... spread over folders of 1,000.
pages() {
    awk -v dir="$1" -v count="$2" 'BEGIN {
        for (i = 1; i <= count; ++i) {
            folder = dir "/f" int((i - 1) / 1000)
            if ((i - 1) % 1000 == 0) system("mkdir -p " folder)
            file = folder "/p" i ".htm"
            printf "<html><head><title>Page %d</title></head><body><p>Page %d.</p></body></html>\n", i, i > file
            close(file)
        }
    }'
}

# contents NAME ENTRIES: the book NAME with a table of ENTRIES entries (chapters
# of 100) over 100 pages, shown at start-up.
contents() {
    mkdir -p "$WORK/$1-src"
    pages "$WORK/$1-src" 100
    cp "$ROOT/examples/sample/book/index.htm" "$WORK/$1-src/index.htm"
    "$BIN/qbc" new "$WORK/$1.qbj" --source "$WORK/$1-src" --start-page "$WORK/$1-src/index.htm" \
        --title "$1" --output-folder "$WORK" --name "$1" --ebk >/dev/null
    awk -v entries="$2" '
        /<enable_toc/ { print "    <enable_toc show_at_startup=\"yes\">yes</enable_toc>"; next }
        /<show_ebk_source_tree>/ { print "    <show_ebk_source_tree>no</show_ebk_source_tree>"; next }
        /<toc\/>/ {
            print "  <toc>"
            for (i = 0; i < entries; ++i) {
                if (i % 100 == 0) printf "    <item text=\"Chapter %d\" url=\"\\f0\\p%d.htm\">\n", i / 100, i % 100 + 1
                printf "      <item text=\"Section %d\" url=\"\\f0\\p%d.htm#s%d\"/>\n", i, i % 100 + 1, i
                if (i % 100 == 99 || i == entries - 1) print "    </item>"
            }
            print "  </toc>"
            next
        }
        { print }' "$WORK/$1.qbj" >"$WORK/$1.tmp" && mv "$WORK/$1.tmp" "$WORK/$1.qbj"
    "$BIN/qbc" build "$WORK/$1.qbj" --quiet
}

# files NAME COUNT: the book NAME of COUNT pages without a table, its folder
# tree shown at start-up.
files() {
    mkdir -p "$WORK/$1-src"
    pages "$WORK/$1-src" "$2"
    cp "$ROOT/examples/sample/book/index.htm" "$WORK/$1-src/index.htm"
    "$BIN/qbc" new "$WORK/$1.qbj" --source "$WORK/$1-src" --start-page "$WORK/$1-src/index.htm" \
        --title "$1" --output-folder "$WORK" --name "$1" --ebk >/dev/null
    sed -i 's|<enable_toc show_at_startup="no">no</enable_toc>|<enable_toc show_at_startup="yes">yes</enable_toc>|' \
        "$WORK/$1.qbj"
    "$BIN/qbc" build "$WORK/$1.qbj" --quiet
}

book sample "$ROOT/examples/sample/book" index.htm
book python-docs "$PYTHON_DOCS" index.html
contents toc-10k 10000
contents toc-200k 200000
files files-50k 50000

printf '%-14s %13s  %9s  %9s  %13s  %13s  %10s  %10s\n' book "book size" "to page" "from main" \
    "open, RSS" "shown, RSS" "vs sample" "RSS vs sample"
for NAME in sample python-docs toc-10k toc-200k files-50k; do
    measure
done

# Search: first results after opening, and every later query, in the Python
# documentation (goals: 1 s and 50 ms).
echo
"$BIN/reader_search_bench" "$WORK/python-docs.ebk" dictionary "list comprehension" \
    '"regular expression"' asyncio "os.path" "zip" "the" 2>/dev/null

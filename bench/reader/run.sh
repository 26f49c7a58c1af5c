#!/bin/sh
# Reader benchmarks: time from the start of the reader to the end of the
# first page's load, and its memory once the book is open and shown, for the
# sample book and for Debian's Python documentation built as a book.
#
# usage: bench/reader/run.sh [BIN]   BIN: folder holding qbc and
#                                    reader_startup_bench (default build/bin;
#                                    configure with -DQB_BUILD_BENCHMARKS=ON)
# Every figure is the best of five runs.
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN=$(cd "${1:-$ROOT/build/bin}" && pwd)
PYTHON_DOCS=/usr/share/doc/python3.11/html
RUNS=5

if ! dpkg-query -W -f='${Status}' python3.11-doc 2>/dev/null | grep -q "install ok installed"; then
    SUDO=$([ "$(id -u)" -eq 0 ] || echo sudo)
    echo "Installing: python3.11-doc" >&2
    $SUDO apt-get update -qq </dev/null >&2
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
        python3.11-doc </dev/null >&2
fi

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
    printf '%-14s %9s KiB  %6s ms  %6s ms  %9s KiB  %9s KiB\n' \
        "$NAME" "$size_kib" "$best" "$from_main" "$open_kib" "$shown_kib"
}

book sample "$ROOT/examples/sample/book" index.htm
book python-docs "$PYTHON_DOCS" index.html

printf '%-14s %13s  %9s  %9s  %13s  %13s\n' book "book size" "to page" "from main" \
    "open, RSS" "shown, RSS"
for NAME in sample python-docs; do
    measure
done

# Search: first results after opening, and every later query, in the Python
# documentation.
echo
"$BIN/reader_search_bench" "$WORK/python-docs.ebk" dictionary "list comprehension" \
    '"regular expression"' asyncio "os.path" "zip" "the" 2>/dev/null

#!/bin/sh
# Link-checker benchmark: `qbc check` on Debian's Python 3.11 HTML
# documentation, as a folder and as the book built from it, and `qbc toc
# --from-headings`, which parses the same pages.
#
# usage: bench/check/run.sh [BIN]     BIN: folder holding qbc (default build/bin)
#
# Prints, pinned to two cores (`taskset`, as on the project's machines) and on
# every core, the best and the median wall time of five runs, and the
# processor time (user + system; on two cores twice the wall time at most) and
# peak resident memory of the best.
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN=$(cd "${1:-$ROOT/build/bin}" && pwd)
PYTHON_DOCS=/usr/share/doc/python3.11/html
RUNS=5

"$ROOT/scripts/setup.sh" python3.11-doc time bc util-linux

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

cat > "$WORK/python.qbj" <<XML
<?xml version="1.0"?>
<project><config>
<title>Python 3.11</title>
<ebook_directory>$PYTHON_DOCS</ebook_directory>
<start_page>$PYTHON_DOCS/index.html</start_page>
<target_directory>$WORK</target_directory>
<ebk_filename>python</ebk_filename>
<self_executable>no</self_executable>
<compress_option>fast speed</compress_option>
</config><toc/></project>
XML
"$BIN/qbc" build --quiet "$WORK/python.qbj"

# row LABEL COMMAND...: RUNS runs of COMMAND as a table row: the best and the
# median wall time, the processor time and peak memory of the best run.
row() {
    label=$1
    shift
    : > "$WORK/walls"
    best=""
    for _ in $(seq "$RUNS"); do
        # Exit status 1 means findings, which this corpus has.
        /usr/bin/time -f "%e %U %S %M" -o "$WORK/time" "$@" >"$WORK/out" 2>/dev/null || true
        read -r wall user system kib <<EOF
$(tail -n 1 "$WORK/time")
EOF
        echo "$wall" >> "$WORK/walls"
        if [ -z "$best" ] || [ "$(echo "$wall < $best" | bc)" = 1 ]; then
            best=$wall
            kept="$(echo "$user + $system" | bc) | $((kib / 1024))"
        fi
    done
    median=$(sort -n "$WORK/walls" | sed -n "$(( (RUNS + 1) / 2 ))p")
    echo "| $label | $best | $median | $kept | $(tail -n 1 "$WORK/out") |"
}

tar -cf - -C "$(dirname "$PYTHON_DOCS")" html > /dev/null  # warm the cache
echo "| input | cores | best wall s | median wall s | processor s | peak MiB | summary |"
echo "|---|---|---|---|---|---|---|"
# The project's machines have two cores: pinned to two, and on all of this one.
for cores in 2 all; do
    if [ "$cores" = 2 ]; then pin="taskset -c 0,1"; else pin=""; fi
    # shellcheck disable=SC2086
    row "folder | $cores" $pin "$BIN/qbc" check "$PYTHON_DOCS"
    # shellcheck disable=SC2086
    row "book | $cores" $pin "$BIN/qbc" check "$WORK/python.ebk"
    # shellcheck disable=SC2086
    row "toc --from-headings | $cores" $pin "$BIN/qbc" toc "$WORK/python.qbj" --from-headings --replace
done

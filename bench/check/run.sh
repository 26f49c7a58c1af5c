#!/bin/sh
# Link-checker benchmark: `qbc check` on Debian's Python 3.11 HTML
# documentation, as a folder and as the book built from it, and `qbc toc
# --from-headings`, which parses the same pages.
#
# usage: bench/check/run.sh [BIN]     BIN: folder holding qbc (default build/bin)
#
# Prints the best of three runs: wall time, processor time (user + system; on
# two cores twice the wall time at most) and peak resident memory.
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN=$(cd "${1:-$ROOT/build/bin}" && pwd)
PYTHON_DOCS=/usr/share/doc/python3.11/html
RUNS=3

"$ROOT/scripts/setup.sh" python3.11-doc time bc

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

# best LABEL COMMAND...: the best of RUNS runs of COMMAND as a table row.
best() {
    label=$1
    shift
    best=""
    for _ in $(seq "$RUNS"); do
        # Exit status 1 means findings, which this corpus has.
        /usr/bin/time -f "%e %U %S %M" -o "$WORK/time" "$@" >"$WORK/out" || true
        read -r wall user system kib <<EOF
$(tail -n 1 "$WORK/time")
EOF
        if [ -z "$best" ] || [ "$(echo "$wall < $best" | bc)" = 1 ]; then
            best=$wall
            row="$wall | $(echo "$user + $system" | bc) | $((kib / 1024))"
        fi
    done
    echo "| $label | $row | $(tail -n 1 "$WORK/out") |"
}

tar -cf - -C "$(dirname "$PYTHON_DOCS")" html > /dev/null  # warm the cache
echo "| input | wall s | processor s | peak MiB | summary |"
echo "|---|---|---|---|---|"
best "folder" "$BIN/qbc" check "$PYTHON_DOCS"
best "book" "$BIN/qbc" check "$WORK/python.ebk"
best "toc --from-headings" "$BIN/qbc" toc "$WORK/python.qbj" --from-headings --replace

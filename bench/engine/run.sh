#!/bin/sh
# Engine benchmarks: `qbc build` against `tar | lzop` on the same trees, the
# engine's peak memory, and how the time grows with the files in one folder.
#
# usage: bench/engine/run.sh [BIN]     BIN: folder holding qbc (default build/bin)
#
# Corpora: Debian's python3.11-doc HTML tree (installed here if missing) and a
# synthetic folder of 100,000 small files. Every time is the best of five
# runs; each comparison is a ratio of two commands run in turn in the same
# run of this script.
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN=$(cd "${1:-$ROOT/build/bin}" && pwd)
HERE=$ROOT/bench/engine
PYTHON_DOCS=/usr/share/doc/python3.11/html
RUNS=5

"$ROOT/scripts/setup.sh" python3 python3.11-doc lzop time bc

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# timed COMMAND: runs the shell command once; prints its wall time in
# seconds and its peak resident size in KiB. The time is taken to the
# millisecond around /usr/bin/time, whose own figure has only two decimals,
# too coarse for a compile of a tenth of a second.
timed() {
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$WORK/time" sh -c "$1" >/dev/null
    end=$(date +%s%N)
    read -r kib < "$WORK/time"
    echo "$(printf '%.3f' "$(echo "scale=4; ($end - $start) / 1000000000" | bc)") $kib"
}

# best_pair COMMAND_A COMMAND_B: runs the two shell commands in turn, RUNS
# times each, so that both meet the same moments of a shared machine; prints
# the best wall time of A, the largest peak resident size in KiB of its
# runs, and the best wall time of B.
best_pair() {
    command_a=$1
    command_b=$2
    best_a=""
    best_b=""
    largest_kib=0
    for _ in $(seq "$RUNS"); do
        set -- $(timed "$command_a")
        if [ -z "$best_a" ] || [ "$(echo "$1 < $best_a" | bc)" = 1 ]; then
            best_a=$1
        fi
        [ "$2" -le "$largest_kib" ] || largest_kib=$2
        set -- $(timed "$command_b")
        if [ -z "$best_b" ] || [ "$(echo "$1 < $best_b" | bc)" = 1 ]; then
            best_b=$1
        fi
    done
    echo "$best_a $largest_kib $best_b"
}

ratio() { printf '%.2f' "$(echo "scale=4; $1 / $2" | bc)"; }

# project FILE SOURCE MODE: a book-file project over SOURCE.
project() {
    cat > "$1" <<XML
<?xml version="1.0"?>
<project><config>
<title>Benchmark</title>
<ebook_directory>$2</ebook_directory>
<target_directory>$WORK/out</target_directory>
<ebk_filename>bench</ebk_filename>
<self_executable>no</self_executable>
<compress_option>$3</compress_option>
</config><toc/></project>
XML
}

# The commands measured, as shell text.
qbc_build() { echo "exec '$BIN/qbc' build --quiet '$1'"; }
tar_lzop() { echo "tar -cf - -C '$(dirname "$1")' '$(basename "$1")' | lzop $2 > '$WORK/out.lzo'"; }

# Checks the book just built, when qbc has the verify verb.
verify_book() {
    if "$BIN/qbc" verify --help >/dev/null 2>&1; then
        "$BIN/qbc" verify "$WORK/out/bench.ebk" >/dev/null
    fi
}

echo "Generating the synthetic trees..." >&2
python3 "$HERE/make-tree.py" "$WORK/files100k" 100000
python3 "$HERE/make-tree.py" "$WORK/files10k" 10000

echo "| corpus | files | MiB | qbc fast s | lzop -1 s | fast / lzop | qbc better s | lzop -9 s | better / lzop | peak MiB | limit MiB |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
for corpus in "$PYTHON_DOCS" "$WORK/files100k"; do
    files=$(find "$corpus" -type f | wc -l)
    bytes=$(find "$corpus" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
    largest=$(find "$corpus" -type f -printf '%s\n' | sort -n | tail -n 1)
    tar -cf - -C "$(dirname "$corpus")" "$(basename "$corpus")" > /dev/null  # warm the cache
    project "$WORK/fast.qbj" "$corpus" "fast speed"
    project "$WORK/better.qbj" "$corpus" "better ratio"
    set -- $(best_pair "$(qbc_build "$WORK/fast.qbj")" "$(tar_lzop "$corpus" -1)")
    fast=$1; fast_kib=$2; lzop1=$3
    verify_book
    set -- $(best_pair "$(qbc_build "$WORK/better.qbj")" "$(tar_lzop "$corpus" -9)")
    better=$1; better_kib=$2; lzop9=$3
    verify_book
    peak_kib=$(( fast_kib > better_kib ? fast_kib : better_kib ))
    limit_kib=$(( largest * 5 / 2 / 1024 + 64 * 1024 ))
    name=$( [ "$corpus" = "$PYTHON_DOCS" ] && echo "python3.11-doc html" || echo "synthetic, one folder" )
    echo "| $name | $files | $(( bytes / 1048576 )) | $fast | $lzop1 | $(ratio "$fast" "$lzop1") | $better | $lzop9 | $(ratio "$better" "$lzop9") | $(( peak_kib / 1024 )) | $(( limit_kib / 1024 )) |"
    [ "$peak_kib" -le "$limit_kib" ] || echo "MEMORY GOAL MISSED: $peak_kib KiB > $limit_kib KiB" >&2
done

echo
echo "| files in one folder | qbc fast s |"
echo "|---|---|"
project "$WORK/small.qbj" "$WORK/files10k" "fast speed"
project "$WORK/large.qbj" "$WORK/files100k" "fast speed"
set -- $(best_pair "$(qbc_build "$WORK/small.qbj")" "$(qbc_build "$WORK/large.qbj")")
small=$1; large=$3
echo "| 10,000 | $small |"
echo "| 100,000 | $large |"
echo
echo "100,000 / 10,000 files: $(ratio "$large" "$small") x the time (goal: at most 10)"

#!/bin/sh
# The main job: show the bundled sample project.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=${1:-$ROOT/build/bin}
"$BIN/qbc" show "$ROOT/examples/sample/sample.qbj"

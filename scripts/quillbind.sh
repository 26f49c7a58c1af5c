#!/bin/sh
# The two jobs of the README:
#   quillbind.sh run   set up, build, and run the main job on the sample book
#   quillbind.sh test  set up, build, and pass every test
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QB_BUILD_DIR:-$ROOT/build}
JOBS=$(nproc 2>/dev/null || echo 2)

setup_and_build() {
    "$ROOT/scripts/setup.sh"
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$BUILD" --parallel "$JOBS"
}

case "${1:-}" in
run)
    setup_and_build
    exec "$ROOT/scripts/build-sample.sh" "$BUILD/bin"
    ;;
test)
    setup_and_build
    cd "$BUILD"
    # WebEngine's sandbox cannot start as root; tests never need a screen.
    QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
        ctest --output-on-failure --parallel "$JOBS" --timeout 600
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

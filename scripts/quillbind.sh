#!/bin/sh
# The jobs of the README and of CI:
#   quillbind.sh run       set up, build, and run the main job on the sample book
#   quillbind.sh test      set up, build, and pass every test
#   quillbind.sh sanitize  the same tests in a build instrumented with
#                          AddressSanitizer and UndefinedBehaviorSanitizer
#   quillbind.sh format    fail when a source file differs from .clang-format
# With CI=true every build treats warnings as errors.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QB_BUILD_DIR:-$ROOT/build}
JOBS=$(nproc 2>/dev/null || echo 2)
WERROR=OFF
[ "${CI:-}" = true ] && WERROR=ON

# setup_and_build BUILD_DIR [cmake options...]
setup_and_build() {
    dir=$1
    shift
    "$ROOT/scripts/setup.sh"
    # A compiler cache, where the machine has one, makes rebuilds cheap.
    launcher=
    command -v ccache >/dev/null 2>&1 && launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQB_WARNINGS_AS_ERRORS=$WERROR $launcher "$@" >/dev/null
    cmake --build "$dir" --parallel "$JOBS"
}

# run_tests BUILD_DIR
run_tests() {
    cd "$1"
    # WebEngine's sandbox cannot start as root; tests never need a screen.
    QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
        ctest --output-on-failure --parallel "$JOBS" --timeout 600
}

case "${1:-}" in
run)
    setup_and_build "$BUILD"
    exec "$ROOT/scripts/build-sample.sh" "$BUILD/bin"
    ;;
test)
    setup_and_build "$BUILD"
    run_tests "$BUILD"
    ;;
sanitize)
    setup_and_build "${QB_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}" -DQB_SANITIZE=ON
    # Leaks are left to the libraries' owners: Qt and fontconfig keep caches
    # for the life of the process. Chromium inside Qt WebEngine deletes an
    # object through a pointer to a smaller type when a web view goes (every
    # frame in libQt6WebEngineCore), so sized deletes are not checked; GCC's
    # -Wdelete-non-virtual-dtor (in -Wall, an error in CI) covers ours.
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:new_delete_type_mismatch=0 \
    UBSAN_OPTIONS=print_stacktrace=1 \
        run_tests "${QB_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
    ;;
format)
    "$ROOT/scripts/setup.sh"
    cd "$ROOT"
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
    ;;
*)
    echo "usage: $0 run|test|sanitize|format" >&2
    exit 2
    ;;
esac

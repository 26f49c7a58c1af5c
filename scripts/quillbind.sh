#!/bin/sh
# The jobs of the README and of CI:
#   quillbind.sh run       set up, build, and run the main job on the sample book
#   quillbind.sh test      set up, build, and pass every test
#   quillbind.sh sanitize  the same tests in a build instrumented with
#                          AddressSanitizer and UndefinedBehaviorSanitizer
#   quillbind.sh tsan      the engine's, the package's and the checker's tests in a
#                          build instrumented with ThreadSanitizer
#   quillbind.sh fuzz      build the fuzzers with clang, replay every corpus
#                          and regression file, then fuzz each target for
#                          QB_FUZZ_SECONDS (60) seconds
#   quillbind.sh format    fail when a source file differs from .clang-format
# With CI=true every build treats warnings as errors.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QB_BUILD_DIR:-$ROOT/build}
JOBS=$(nproc 2>/dev/null || echo 2)
WERROR=OFF
[ "${CI:-}" = true ] && WERROR=ON

# A compiler cache, where the machine has one, makes rebuilds cheap.
LAUNCHER=
command -v ccache >/dev/null 2>&1 && LAUNCHER=ccache

# setup BUILD_DIR [cmake options...]
setup() {
    dir=$1
    shift
    "$ROOT/scripts/setup.sh"
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQB_WARNINGS_AS_ERRORS=$WERROR ${LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$LAUNCHER} \
        "$@" >/dev/null
}

# setup_and_build BUILD_DIR [cmake options...]
setup_and_build() {
    setup "$@"
    cmake --build "$1" --parallel "$JOBS"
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
tsan)
    dir=${QB_TSAN_BUILD_DIR:-$ROOT/build-tsan}
    setup "$dir" -DQB_SANITIZE_THREAD=ON
    cmake --build "$dir" --parallel "$JOBS" --target engine_tests package_tests check_tests
    cd "$dir"
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
        ctest --output-on-failure --parallel "$JOBS" --timeout 600 -R '^(engine|package|check)\.'
    ;;
fuzz)
    "$ROOT/scripts/setup.sh"
    dir=${QB_FUZZ_BUILD_DIR:-$BUILD/fuzz/standalone}
    cmake -DFUZZ_SOURCE_DIR="$ROOT/fuzz" -DFUZZ_BINARY_DIR="$dir" -DFUZZ_GENERATOR=Ninja \
        -DCLANGXX=clang++ -DLAUNCHER="$LAUNCHER" -P "$ROOT/fuzz/replay.cmake"
    # New inputs go to a scratch corpus; a crash is kept in the build folder
    # and fails the job (fuzz/README.md says how to keep it as a regression).
    for harness in "$ROOT"/fuzz/*/fuzzer.cpp; do
        folder=$(dirname "$harness")
        name=$(basename "$folder")
        mkdir -p "$dir/scratch/$name" "$dir/findings/$name"
        "$dir/${name}_fuzzer" -max_total_time="${QB_FUZZ_SECONDS:-60}" -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/findings/$name/" \
            "$dir/scratch/$name" "$folder/corpus"
    done
    ;;
format)
    "$ROOT/scripts/setup.sh"
    cd "$ROOT"
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
    ;;
*)
    echo "usage: $0 run|test|sanitize|tsan|fuzz|format" >&2
    exit 2
    ;;
esac

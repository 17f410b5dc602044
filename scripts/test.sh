#!/usr/bin/env bash
# Builds Mirvola with its tests (installing what is missing) and runs every
# test headless, in three stages that each end with CTest's summary:
#   1. the normal build in build/ and its tests;
#   2. the whole test suite again with AddressSanitizer (leaks included) and
#      UndefinedBehaviorSanitizer in build-asan/;
#   3. every fuzz target (clang, libFuzzer) for a short run over its seeds in
#      build-fuzz/.
# Stops with a non-zero exit at the first stage that fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

# Runs a stage and says how long it took.
stage() {
  local name=$1 started=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: done in $((SECONDS - started)) s"
}

normal_tests() {
  (cd "${BUILD_DIR:-build}" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600)
}

sanitized_build() {
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMIRVOLA_SANITIZE=ON \
    -DMIRVOLA_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build build-asan --parallel "$jobs"
}

# Leaks are suppressed only inside system libraries (tests/lsan.supp); any
# undefined behaviour stops the test with a stack trace.
sanitized_tests() {
  (cd build-asan &&
    QT_QPA_PLATFORM=offscreen \
      ASAN_OPTIONS=detect_leaks=1:strict_init_order=1 \
      LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --output-on-failure --timeout 900)
}

fuzz_build() {
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DMIRVOLA_FUZZ=ON -DMIRVOLA_BUILD_TESTS=OFF -DMIRVOLA_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build build-fuzz --target mirvola_fuzzers --parallel "$jobs"
}

fuzz_smoke_tests() {
  (cd build-fuzz && ctest --label-regex fuzz --output-on-failure --parallel "$jobs")
}

stage "normal build" bash scripts/setup.sh
stage "tests" normal_tests
stage "sanitized build" sanitized_build
stage "sanitized tests" sanitized_tests
stage "fuzz build" fuzz_build
# Last, unwrapped, so that CTest's summary closes the output.
echo "== fuzz smoke runs"
fuzz_smoke_tests

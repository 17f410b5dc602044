#!/usr/bin/env bash
# Builds Mirvola with its tests (installing what is missing) and runs every
# test headless, in four stages that each end with CTest's summary:
#   1. the normal build in build/ and its tests, packaging checks included;
#   2. the whole test suite again with AddressSanitizer (leaks included) and
#      UndefinedBehaviorSanitizer in build-asan/ (the packaging checks test
#      files, not code, so they run only in stage 1);
#   3. every fuzz target (clang, libFuzzer) for a short run over its seeds in
#      build-fuzz/;
#   4. the program cross-built for Windows (the first run builds GMP, Qt and
#      GoogleTest for Windows into the cache, about 35 minutes): its installer
#      installed silently under Wine and the installed program started
#      (scripts/windows.sh check), then its core and window tests run under
#      Wine in build-win/ (scripts/windows.sh test).
# Before the tests, every C++ file is checked against .clang-format.
# Stops with a non-zero exit at the first stage that fails.
#
#   test.sh quick   the normal build, the format check and its core and window
#                   test programs, each once, whole, in one process, without
#                   the slow ones: the loop to run after every change.
set -euo pipefail
cd "$(dirname "$0")/.."
# Every build of the test command treats a compiler warning as an error, as
# setup.sh's own builds do by default, so that build/ is never rebuilt for it.
export MIRVOLA_WERROR=ON
root=$PWD
jobs=$(nproc)

# Every C++ file of ours as the committed .clang-format lays it out; the
# service's recorded files under tests/fixtures are data, kept as published.
format_check() {
  find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -not -path 'tests/fixtures/*' -print0 |
    xargs -0 clang-format --dry-run --Werror
  echo "format: every C++ file as .clang-format lays it out"
}

# Runs a stage and says how long it took.
stage() {
  local name=$1 started=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: done in $((SECONDS - started)) s"
}

normal_tests() {
  (cd "${BUILD_DIR:-build}" &&
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 --parallel "$jobs" "$@")
}

# -O1 keeps the sanitized run quick while keeping assertions and stack traces.
sanitized_build() {
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DMIRVOLA_SANITIZE=ON -DMIRVOLA_BUILD_BENCHMARKS=OFF -DMIRVOLA_WERROR=ON >/dev/null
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
      ctest --output-on-failure --timeout 900 --parallel "$jobs" --label-exclude 'packaging|quick')
}

fuzz_build() {
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DMIRVOLA_FUZZ=ON -DMIRVOLA_BUILD_TESTS=OFF -DMIRVOLA_BUILD_BENCHMARKS=OFF \
    -DMIRVOLA_WERROR=ON >/dev/null
  cmake --build build-fuzz --target mirvola_fuzzers --parallel "$jobs"
}

fuzz_smoke_tests() {
  (cd build-fuzz && ctest --label-regex fuzz --output-on-failure --parallel "$jobs")
}

if [[ ${1:-} == quick ]]; then
  stage "normal build" bash scripts/setup.sh
  format_check
  echo "== core and window tests"
  normal_tests --label-regex quick
  exit
fi

stage "normal build" bash scripts/setup.sh
stage "format" format_check
# Each test in a process of its own, then each program shuffled; the quick
# loop's whole-program runs would only repeat them.
stage "tests" normal_tests --label-exclude quick
stage "sanitized build" sanitized_build
stage "sanitized tests" sanitized_tests
stage "fuzz build" fuzz_build
stage "fuzz smoke runs" fuzz_smoke_tests
# Configured with the tests, as the next stage is, so that nothing is built twice.
stage "Windows build, installer and start under Wine" env MIRVOLA_WINDOWS_TESTS=ON bash scripts/windows.sh check
# Last, unwrapped, so that CTest's summary closes the output.
echo "== Windows tests under Wine"
bash scripts/windows.sh test

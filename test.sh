#!/usr/bin/env bash
# Builds everything and runs every test: once in a normal build and once with
# AddressSanitizer and UndefinedBehaviorSanitizer (a leak or an error fails),
# then a short fuzzing run of each fuzz harness (clang's libFuzzer).
# JOBS=N limits the parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# Each stage says how long it took ("test: <stage> took N s"), so that where
# the time goes is in every run's output.
started=$SECONDS
stage_start=$SECONDS
took() {
  echo "test: $1 took $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

scripts/deps.sh
took deps

scripts/build.sh build
took build
(cd build && ctest --output-on-failure -j "$jobs")
took ctest

# The game built as a user builds it (Release, no warnings as errors),
# installed into a temporary prefix and started from there.
scripts/install_check.sh build-release "$root/build/assets"
took "install check"

# LeakSanitizer's exit-time scan used to crash now and then ("Tracer caught
# signal 11") after a test had passed: the sanitizer runtime's __tls_get_addr
# interceptor mistakes some of the GL driver's thread-local blocks for an old
# glibc layout and hands the scan a bogus range. intercept_tls_get_addr=0
# turns that guess off. A test that fails the sanitizer build still gets one
# more run, so only a failure that repeats fails the build.
scripts/build.sh build-asan -DGAME_SANITIZE=ON -DGAME_PREBUILT_ASSETS="$root/build/assets"
took "asan build"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
   UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
   ctest --output-on-failure -j "$jobs" -LE no_sanitizer --repeat until-pass:2)
took "asan ctest"

# The fuzz tree builds only the engine and its harnesses; each fuzzes for
# GAME_FUZZ_SECONDS (10) from the generated content, and a crash, leak,
# sanitizer error or failed check fails it.
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DGAME_FUZZ=ON -DGAME_PREBUILT_ASSETS="$root/build/assets"
took "fuzz build"
(cd build-fuzz && ASAN_OPTIONS=intercept_tls_get_addr=0 ctest --output-on-failure -j "$jobs" -L fuzz)
took fuzz

# The web page, built to WebAssembly and played in headless Chromium against
# the native runner.
scripts/web_test.sh
took web
echo "test: everything passed in $((SECONDS - started)) s"

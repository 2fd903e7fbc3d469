#!/usr/bin/env bash
# Builds everything and runs every test: once in a normal build and once with
# AddressSanitizer and UndefinedBehaviorSanitizer (a leak or an error fails),
# then a short fuzzing run of each fuzz harness (clang's libFuzzer).
# JOBS=N limits the parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
scripts/deps.sh
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

scripts/build.sh build
(cd build && ctest --output-on-failure -j "$jobs")

# LeakSanitizer's exit-time scan itself has crashed, rarely ("Tracer caught
# signal 11"), in a test that had passed; a test that fails the sanitizer
# build gets one more run, so only a failure that repeats fails the build.
scripts/build.sh build-asan -DGAME_SANITIZE=ON -DGAME_PREBUILT_ASSETS="$root/build/assets"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
   UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
   ctest --output-on-failure -j "$jobs" -LE no_sanitizer --repeat until-pass:2)

# The fuzz tree builds only the engine and its harnesses; each fuzzes for
# GAME_FUZZ_SECONDS (10) from the generated content, and a crash, leak,
# sanitizer error or failed check fails it.
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DGAME_FUZZ=ON -DGAME_PREBUILT_ASSETS="$root/build/assets"
(cd build-fuzz && ctest --output-on-failure -j "$jobs" -L fuzz)

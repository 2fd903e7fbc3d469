#!/usr/bin/env bash
# Long fuzzing runs: builds the fuzz tree (clang's libFuzzer, AddressSanitizer,
# UBSan) and fuzzes each harness for SECONDS with WORKERS processes (default 4),
# seeded from the content in ASSETS (default build/assets).
#   scripts/fuzz.sh [SECONDS] [particles|script|image ...]
# New inputs go into build-fuzz/fuzz_corpus/<harness>/, inputs that break
# something into build-fuzz/fuzz_artifacts/, each worker's log into
# build-fuzz/fuzz_logs/<harness>/. Stops at the first crash.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-600}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(particles script image)
workers=${WORKERS:-4}

assets=$(realpath -m "${ASSETS:-build/assets}")
[ -d "$assets" ] || { echo "no $assets: run scripts/build.sh build first (the seeds come from it)"; exit 2; }
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DGAME_FUZZ=ON -DGAME_PREBUILT_ASSETS="$assets"
cd build-fuzz
for h in "${harnesses[@]}"; do
  quiet=-close_fd_mask=2
  [ "$h" = script ] && quiet=
  mkdir -p "fuzz_corpus/$h" fuzz_artifacts "fuzz_logs/$h"
  echo "== $h: $seconds s, $workers workers"
  (cd "fuzz_logs/$h" && "$root/build-fuzz/fuzz_$h" -fork="$workers" -max_total_time="$seconds" -timeout=10 \
     -print_final_stats=1 $quiet -dict="$root/tests/fuzz/$h.dict" \
     -artifact_prefix="$root/build-fuzz/fuzz_artifacts/$h-" \
     "$root/build-fuzz/fuzz_corpus/$h" "$root/build-fuzz/fuzz_seeds/$h" "$root/tests/fuzz/corpus/$h")
done

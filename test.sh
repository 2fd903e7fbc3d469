#!/usr/bin/env bash
# Builds everything and runs every test: once in a normal build and once with
# AddressSanitizer and UndefinedBehaviorSanitizer (a leak or an error fails),
# a short fuzzing run of each fuzz harness (clang's libFuzzer), the game built
# and installed as a user would, and the web page in headless Chromium.
#
# Every package any stage needs is installed first. Then the normal build
# runs beside the web page's libraries and the sanitizer and fuzz builds;
# once it is done (the other stages use its generated content), its tests,
# the install check, the sanitizer tests, the fuzz runs, and the web page's
# build and tests all run side by side. Each stage writes to build-logs/STAGE.log; a
# stage that fails has its log printed, and then test.sh fails once every
# stage has ended. Each stage and step says how long it took ("test: <stage>
# took N s").
#
# JOBS=N limits the parallel jobs (default: every core): the normal build
# and tests take N and N/2, the sanitizer build and tests N/2 (the longest
# stage), the web libraries N/2 (the longest when they are not cached yet),
# the other builds N/4 each; every build but the normal one runs at a lower
# priority (nice).
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
half=$(((jobs + 1) / 2))
quarter=$(((jobs + 3) / 4))
started=$SECONDS
# ccache (when installed) hashes paths relative to the clone's root, so that
# a clone in another folder gets the objects an earlier one compiled.
export CCACHE_BASEDIR=$root
logs=$root/build-logs
rm -rf "$logs"
mkdir -p "$logs"
exec 3>&1  # the stages' step lines go to test.sh's own output

# ---- the packages, every stage's, before anything runs side by side ----
scripts/deps.sh
scripts/deps.sh web-test
echo "test: deps took $((SECONDS - started)) s"

# step NAME COMMAND...: runs a step of a stage and says how long it took.
step() {
  local name=$1 t0=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "test: $name took $((SECONDS - t0)) s"
  echo "test: $name took $((SECONDS - t0)) s" >&3
}

# stage NAME FUNCTION: runs FUNCTION in the background (errexit on inside),
# its output in build-logs/NAME.log.
declare -A stage_pid
stage() {
  local name=$1 fn=$2
  (
    t0=$SECONDS
    "$fn" >"$logs/$name.log" 2>&1 &
    rc=0
    wait $! || rc=$?
    if [ $rc -eq 0 ]; then
      touch "$logs/.$name.passed"
      echo "test: $name passed in $((SECONDS - t0)) s (build-logs/$name.log)"
    else
      touch "$logs/.$name.failed"
      {
        echo "==================== $name failed (exit status $rc): build-logs/$name.log ===================="
        cat "$logs/$name.log"
        echo "==================== end of $name ===================="
        echo "test: $name FAILED after $((SECONDS - t0)) s"
      } >&2
    fi
    exit $rc
  ) &
  stage_pid[$name]=$!
}

# after NAME: inside a stage, waits for stage NAME to end; fails when it did.
after() {
  until [ -e "$logs/.$1.passed" ] || [ -e "$logs/.$1.failed" ]; do sleep 1; done
  [ -e "$logs/.$1.passed" ] || { echo "stopped: the stage $1 failed"; return 1; }
}

# finish NAME...: waits for the stages; every failure is remembered.
failed=()
finish() {
  local name
  for name in "$@"; do
    wait "${stage_pid[$name]}" || failed+=("$name")
  done
}

# ---- the stages ----

normal_build() {
  step "normal build" scripts/build.sh build
}

# The web page's libraries, built from Debian's sources (once per machine:
# they are cached outside the clone, see scripts/web.sh).
web_libs() {
  JOBS=$half WEB_LIBS_ONLY=1 step "web libraries" nice -n 5 scripts/web.sh
}

normal_tests() {
  cd build
  step "normal ctest" ctest --output-on-failure -j "$half"
}

# The game built as a user builds it (Release, no warnings as errors),
# installed into a temporary prefix and started from there.
install_check() {
  JOBS=$quarter step "install check" nice -n 5 scripts/install_check.sh build-release "$root/build/assets"
}

# LeakSanitizer's exit-time scan used to crash now and then ("Tracer caught
# signal 11") after a test had passed: the sanitizer runtime's __tls_get_addr
# interceptor mistakes some of the GL driver's thread-local blocks for an old
# glibc layout and hands the scan a bogus range. intercept_tls_get_addr=0
# turns that guess off. A test that fails the sanitizer build still gets one
# more run, so only a failure that repeats fails the build.
sanitizers() {
  JOBS=$half step "asan build" nice -n 5 scripts/build.sh build-asan -DGAME_SANITIZE=ON \
    -DGAME_PREBUILT_ASSETS="$root/build/assets"
  after build
  cd build-asan
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
    step "asan ctest" ctest --output-on-failure -j "$half" -LE no_sanitizer --repeat until-pass:2
}

# The fuzz tree builds only the engine and its harnesses; each fuzzes for
# GAME_FUZZ_SECONDS (10) from the generated content, and a crash, leak,
# sanitizer error or failed check fails it.
fuzz() {
  CC=clang CXX=clang++ JOBS=$quarter step "fuzz build" nice -n 5 scripts/build.sh build-fuzz -DGAME_FUZZ=ON \
    -DGAME_PREBUILT_ASSETS="$root/build/assets"
  after build
  cd build-fuzz
  ASAN_OPTIONS=intercept_tls_get_addr=0 step "fuzz runs" ctest --output-on-failure -j "$quarter" -L fuzz
}

# The web page, built to WebAssembly and played in headless Chromium against
# the native runner.
web() {
  JOBS=$quarter step "web" scripts/web_test.sh
}

# The sanitizer and fuzz trees compile beside the normal build (they need
# its content only for their tests); the other stages wait for it.
stage build normal_build
stage web-libs web_libs
stage asan sanitizers
stage fuzz fuzz
finish build
if [ ${#failed[@]} -eq 0 ]; then
  stage ctest normal_tests
  stage install-check install_check
  finish web-libs
  [ ${#failed[@]} -gt 0 ] || stage web web
  finish ctest install-check asan fuzz
  [ -z "${stage_pid[web]:-}" ] || finish web
else
  finish web-libs asan fuzz
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "test: FAILED: ${failed[*]} (logs in build-logs/), after $((SECONDS - started)) s" >&2
  exit 1
fi
echo "test: everything passed in $((SECONDS - started)) s"

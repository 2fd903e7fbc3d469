#!/usr/bin/env bash
# Builds the game and runs it in a window. On a machine with no display it
# plays the bundled demo script headless and says where the screenshots went.
# Extra arguments go to the game (see ./build/zorvane --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh play
# Only what playing needs: the game and its content. A tree the tests have
# already configured is reused as it is.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF >/dev/null
cmake --build build -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" --target zorvane

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shots="$PWD/shots/demo"
  mkdir -p "$shots"
  echo "No display found: playing the demo script headless instead."
  ./build/zorvane --headless --script scripts/demo.script --shots "$shots" --trace "$shots/trace.jsonl" \
    --storage "$PWD/shots/storage" "$@"
  echo "Screenshots of the demo are in $shots (trace: $shots/trace.jsonl)."
else
  exec ./build/zorvane "$@"
fi

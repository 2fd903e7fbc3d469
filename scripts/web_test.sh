#!/usr/bin/env bash
# The web page's tests: the page's server on a folder of its own
# (tests/web/browser_test.mjs server: no build, no browser) while
# scripts/web.sh builds the page, then three real browsers at once: two play
# tests/web/smoke.script and tests/web/walk.script with the
# native headless runner and, with the same touches, in Debian's Chromium,
# headless, driven by tests/web/browser_test.mjs over its DevTools protocol
# (playwright-core from npm, installed once into the user's cache; it never
# downloads a browser). A failed check fails the script.
#
#   scripts/web_test.sh [BUILD_DIR]        (default build-web)
#
# The browser's frames, its console and the native runner's frames are in
# BUILD_DIR/test/{smoke,walk}/, the server's folder in BUILD_DIR/test/server/;
# the offline mode (manifest, service worker, update, an offline launch)
# works on a copy of the site in BUILD_DIR/test/offline/. Each mode's output
# is in BUILD_DIR/test/MODE.log, printed once the mode ends.
# JOBS=N limits the parallel build jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-web}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

"$root/scripts/deps.sh" web-test

status=0
# The server's checks need no build: they run while the page builds. Each
# mode's output goes to its own log, printed whole, in order, once it ends.
mkdir -p "$dir/test"
node "$root/tests/web/browser_test.mjs" server --out "$dir/test/server" >"$dir/test/server.log" 2>&1 &
server_pid=$!

"$root/scripts/web.sh" "$dir"

echo "web test: server"
wait $server_pid || status=1
cat "$dir/test/server.log"

# The native runner the browser's run is compared with: the normal build's
# when there is one, else the content-only tree scripts/web.sh made.
native_tree=$root/build
[ -f "$native_tree/CMakeCache.txt" ] || native_tree=$dir/native
cmake --build "$native_tree" -j "$jobs" --target zorvane >/dev/null
runner=$native_tree/zorvane

# playwright-core, pinned, installed once per machine outside the clone
# (${XDG_CACHE_HOME:-~/.cache}/zorvane/node/, or ZORVANE_CACHE=DIR): into a
# folder of its own, renamed when whole, so that two runs never see half of
# it and a second clone makes no npm call.
driver_version=1.66.1
node_cache=${ZORVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zorvane}/node
driver_home=$node_cache/playwright-core-$driver_version
driver=$driver_home/node_modules/playwright-core
if [ "$(node -p "try { require('$driver/package.json').version } catch { '' }")" != "$driver_version" ]; then
  echo "web test: installing playwright-core $driver_version from npm into $driver_home"
  mkdir -p "$node_cache"
  tmp_driver=$(mktemp -d "$node_cache/.playwright-core-$driver_version.XXXXXX")
  echo '{ "private": true }' > "$tmp_driver/package.json"
  (cd "$tmp_driver" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --silent \
     "playwright-core@$driver_version") || { rm -rf "$tmp_driver"; exit 1; }
  # Another run may have got there first: then its copy serves.
  mv -T "$tmp_driver" "$driver_home" 2>/dev/null || rm -rf "$tmp_driver"
fi

# The three modes at once, each with its own browser and server on a free
# port (the offline mode works on a copy of the site).
run_mode() {
  local mode=$1 out=$dir/test/$1
  rm -rf "$out"
  if [ "$mode" = offline ]; then
    # The installed page on a copy of the site: no native run to compare with.
    echo "web test: $mode"
    PLAYWRIGHT_CORE=$driver/index.mjs node "$root/tests/web/browser_test.mjs" offline --site "$dir/site" \
      --out "$out"
    return
  fi
  mkdir -p "$out/native"
  XDG_PICTURES_DIR="$out/native/pictures" "$runner" --script "$root/tests/web/$mode.script" --seed 1 \
    --shots "$out/native" --trace "$out/native/trace.jsonl" --storage "$out/native/storage" >"$out/native/log.txt" 2>&1
  echo "web test: $mode"
  PLAYWRIGHT_CORE=$driver/index.mjs node "$root/tests/web/browser_test.mjs" "$mode" --site "$dir/site" \
    --script "$root/tests/web/$mode.script" --native "$out/native" --out "$out/browser"
}
modes=(smoke walk offline)
pids=()
for mode in "${modes[@]}"; do
  run_mode "$mode" >"$dir/test/$mode.log" 2>&1 &
  pids+=($!)
done
for i in "${!modes[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$dir/test/${modes[$i]}.log"
done
[ $status -eq 0 ] && echo "web test: every check passed (the browser's frames are in $dir/test/)"
exit $status

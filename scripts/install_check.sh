#!/usr/bin/env bash
# Builds the game the way a user would (Release, the compiler's defaults, no
# warnings as errors), installs it into a temporary prefix (with a space in
# its path) and checks that the launcher entry, the icons and the AppStream
# data are in place (and valid, where Debian's validators are installed) and
# that the entry's Exec= names the installed binary by its quoted absolute
# path; that very command, run headless from another folder, must reach the
# title screen with every asset found in the installed content. The Release
# build must not warn.
#
#   scripts/install_check.sh BUILD_DIR [ASSETS_DIR]
#
# ASSETS_DIR: content already generated (by default the build generates its
# own). It is copied into the build tree for the build and the install and
# removed before the run, so the installed binary cannot fall back on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
assets=${2:-}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

fail() {
  echo "install check: $*" >&2
  exit 1
}

options=(-DCMAKE_BUILD_TYPE=Release)
staged=""
if [ -n "$assets" ]; then
  # Always the same folder, so that a second run builds nothing new.
  staged=$(mkdir -p "$dir" && cd "$dir" && pwd)/staged-assets
  rm -rf "$staged"
  cp -al "$assets" "$staged" 2>/dev/null || cp -a "$assets" "$staged"
  options+=(-DGAME_PREBUILT_ASSETS="$staged")
fi
cmake -S "$root" -B "$dir" "${options[@]}" >/dev/null
# A user's build never stops at a warning, but ours has none in Release.
cmake --build "$dir" -j "$jobs" --target zorvane 2>&1 | tee "$dir/build.log"
if grep -E '(warning|error):' "$dir/build.log" >/dev/null; then fail "the Release build warned (see $dir/build.log)"; fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zorvane-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/pre fix"
cmake --install "$dir" --prefix "$prefix" >/dev/null
[ -n "$staged" ] && rm -rf "$staged"

for f in bin/zorvane \
         share/zorvane/assets/fonts/"Marker Felt.ttf" \
         share/doc/zorvane/font-copyright \
         share/applications/org.zorvane.halloween.desktop \
         share/metainfo/org.zorvane.halloween.metainfo.xml \
         share/icons/hicolor/256x256/apps/zorvane.png \
         share/icons/hicolor/64x64/apps/zorvane.png; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
grep -q "SIL OPEN FONT LICENSE" "$prefix/share/doc/zorvane/font-copyright" || fail "the font's licence is not its licence"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.zorvane.halloween.desktop" || fail "the launcher entry is not valid"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.zorvane.halloween.metainfo.xml" >/dev/null ||
    fail "the AppStream data is not valid"
fi

# The entry's command, split as a menu splits it.
entry=$prefix/share/applications/org.zorvane.halloween.desktop
"$root/scripts/desktop_exec.sh" "$entry" > "$work/words" || fail "the launcher entry's Exec= line does not parse"
mapfile -d '' cmd < "$work/words"
[ "${#cmd[@]}" = 1 ] && [ "${cmd[0]}" = "$prefix/bin/zorvane" ] ||
  fail "the launcher entry runs $(printf '[%s] ' "${cmd[@]}"), not [$prefix/bin/zorvane]"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -s "$icon" ] || fail "the launcher entry names an icon that is not there: $icon"

printf 'wait 1.5\nshot title\n' > "$work/title.script"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && env -u GAME_ASSETS SDL_AUDIODRIVER=dummy "${cmd[@]}" --headless \
   --script "$work/title.script" --shots "$work/shots" --trace "$work/trace.jsonl" --storage "$work/storage") ||
  fail "the installed game did not run its script"
[ -s "$work/shots/title.png" ] || fail "no shot of the title screen"
grep '"type":"scene"' "$work/trace.jsonl" | grep -q '"screen":"HelloWorld"' || fail "the title screen never showed"
if grep '"type":"missing"' "$work/trace.jsonl" >&2; then fail "the installed game misses the files above"; fi
echo "install check: the installed game reached its title screen from its launcher entry"

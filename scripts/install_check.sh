#!/usr/bin/env bash
# Builds the game the way a user would (Release, the compiler's defaults, no
# warnings as errors) and checks both ways of installing it:
#
# - into a temporary prefix (with a space in its path): the launcher entry,
#   the icons and the AppStream data in place (and valid, where Debian's
#   validators are installed), the entry's Exec= naming the installed binary
#   by its quoted absolute path, and that very command, run from another
#   folder headless, reaching the title screen with every asset found in the
#   installed content;
# - as the Debian package cpack makes from the same tree (the Release objects
#   are reused: cpack must not build the game again): its control data and
#   contents, then installed with apt, the installed entry's command (plain
#   `zorvane`, found on the system's PATH) played the same way, removed and
#   purged, and every file dpkg listed for it gone.
#
# Installing the package needs root or `sudo -n`; without either, that part
# says so and is skipped. So it is when a zorvane package is already
# installed (or removed with its configuration kept): the check leaves it as
# it found it and tests nothing over it. The package the check installs is
# purged on every way out. The Release build must not warn.
#
#   scripts/install_check.sh BUILD_DIR [ASSETS_DIR]
#
# ASSETS_DIR: content already generated (by default the build generates its
# own). It is copied into the build tree for the build, the install and the
# package, and removed before the runs, so the installed binary cannot fall
# back on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
assets=${2:-}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
entry_name=org.zorvane.halloween.desktop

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

work=""
as_root=()
package_installed=0
package_status() { dpkg-query -W -f='${db:Status-Status}' zorvane 2>/dev/null || true; }
cleanup() {
  if [ "$package_installed" = 1 ] && [ -n "$(package_status)" ] && [ "$(package_status)" != not-installed ]; then
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=300 zorvane \
      >/dev/null 2>&1 || echo "install check: could not purge the zorvane package it installed" >&2
  fi
  [ -z "$work" ] || rm -rf "$work"
  [ -z "$staged" ] || rm -rf "$staged"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

cmake -S "$root" -B "$dir" "${options[@]}" >/dev/null
# A user's build never stops at a warning, but ours has none in Release.
cmake --build "$dir" -j "$jobs" --target zorvane 2>&1 | tee "$dir/build.log"
if grep -E '(warning|error):' "$dir/build.log" >/dev/null; then fail "the Release build warned (see $dir/build.log)"; fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zorvane-install.XXXXXX")
chmod 755 "$work"  # apt's download user reads the package from here
prefix="$work/pre fix"
cmake --install "$dir" --prefix "$prefix" >/dev/null

# The package, from the same tree, while the staged content is there.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
deb_name=zorvane_${version}_$(dpkg --print-architecture 2>/dev/null || echo unknown).deb
rm -f "$dir"/zorvane_*.deb
touch "$work/before-cpack"
(cd "$dir" && CMAKE_BUILD_PARALLEL_LEVEL=$jobs cpack -G DEB) > "$dir/cpack.log" 2>&1 ||
  { cat "$dir/cpack.log" >&2; fail "cpack could not make the package"; }
if grep -i -E 'warning|error' "$dir/cpack.log" >&2; then fail "cpack complained (see $dir/cpack.log)"; fi
# Nothing compiled or linked while it packaged.
find "$dir" -path "$dir/_CPack_Packages" -prune -o -type f -newer "$work/before-cpack" \
  \( -name '*.o' -o -name '*.a' -o -perm -u+x \) -print > "$work/rebuilt"
[ ! -s "$work/rebuilt" ] || { cat "$work/rebuilt" >&2; fail "cpack built the files above again"; }
[ -s "$dir/$deb_name" ] || fail "cpack made no $deb_name: $(cd "$dir" && echo *.deb)"
cp "$dir/$deb_name" "$work/$deb_name"
deb=$work/$deb_name
[ -n "$staged" ] && rm -rf "$staged"

dpkg-deb -c "$deb" > "$work/deb.contents"
for f in bin/zorvane \
         share/zorvane/assets/fonts/"Marker Felt.ttf" \
         share/doc/zorvane/font-copyright \
         share/applications/$entry_name \
         share/metainfo/org.zorvane.halloween.metainfo.xml \
         share/icons/hicolor/256x256/apps/zorvane.png \
         share/icons/hicolor/64x64/apps/zorvane.png; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
  grep -q -F " ./usr/$f" "$work/deb.contents" || fail "the package holds no /usr/$f"
done
grep -q "SIL OPEN FONT LICENSE" "$prefix/share/doc/zorvane/font-copyright" || fail "the font's licence is not its licence"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$entry_name" || fail "the launcher entry is not valid"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.zorvane.halloween.metainfo.xml" >/dev/null ||
    fail "the AppStream data is not valid"
fi
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "the package does not depend on SDL2: $(dpkg-deb -f "$deb" Depends)"

# exec_words ENTRY: the entry's command, split as a menu splits it, into cmd.
exec_words() {
  "$root/scripts/desktop_exec.sh" "$1" > "$work/words" || fail "the Exec= line of $1 does not parse"
  mapfile -d '' cmd < "$work/words"
}

# play NAME [VAR=VALUE...] COMMAND...: runs the command headless from a
# folder of its own to the title screen, every asset found.
printf 'wait 1.5\nshot title\n' > "$work/title.script"
play() {
  local name=$1 out=$work/$1
  shift
  mkdir -p "$out/elsewhere"
  (cd "$out/elsewhere" && env -u GAME_ASSETS SDL_AUDIODRIVER=dummy "$@" --headless \
     --script "$work/title.script" --shots "$out/shots" --trace "$out/trace.jsonl" --storage "$out/storage") ||
    fail "$name: the installed game did not run its script"
  [ -s "$out/shots/title.png" ] || fail "$name: no shot of the title screen"
  grep '"type":"scene"' "$out/trace.jsonl" | grep -q '"screen":"HelloWorld"' || fail "$name: the title screen never showed"
  if grep '"type":"missing"' "$out/trace.jsonl" >&2; then fail "$name: the installed game misses the files above"; fi
}

exec_words "$prefix/share/applications/$entry_name"
[ "${#cmd[@]}" = 1 ] && [ "${cmd[0]}" = "$prefix/bin/zorvane" ] ||
  fail "the prefix's launcher entry runs $(printf '[%s] ' "${cmd[@]}"), not [$prefix/bin/zorvane]"
icon=$(sed -n 's/^Icon=//p' "$prefix/share/applications/$entry_name")
[ -s "$icon" ] || fail "the prefix's launcher entry names an icon that is not there: $icon"
play prefix "${cmd[@]}"
echo "install check: the game installed into a prefix reached its title screen from its launcher entry"

# The package, installed into the system.
can_root=1
if [ "$(id -u)" != 0 ]; then
  if sudo -n true 2>/dev/null; then as_root=(sudo -n); else can_root=0; fi
fi
if [ "$can_root" = 0 ]; then
  echo "install check: the package part is skipped: installing it needs root or sudo without a password"
  exit 0
elif ! command -v apt-get >/dev/null; then
  echo "install check: the package part is skipped: there is no apt here"
  exit 0
fi
# One check at a time installs the package on this machine.
exec 9> "${TMPDIR:-/tmp}/zorvane-install-check.lock"
flock -w 900 9 || fail "another install check has held the package lock for 15 minutes"
status=$(package_status)
if [ -n "$status" ] && [ "$status" != not-installed ]; then
  echo "install check: the package part is skipped: a zorvane package is already here ($status), left as it is"
  exit 0
fi
apt_get() {
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" \
    > "$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get $* failed"; }
}
package_installed=1
apt_get install "$deb"
dpkg-query -L zorvane > "$work/package.files"
entry=/usr/share/applications/$entry_name
grep -q -x -F "$entry" "$work/package.files" || fail "the package has no $entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the package's launcher entry is not valid"
fi
exec_words "$entry"
[ "${#cmd[@]}" = 1 ] && [ "${cmd[0]}" = zorvane ] ||
  fail "the package's launcher entry runs $(printf '[%s] ' "${cmd[@]}"), not [zorvane]"
# The system's PATH only: the command must find the package's binary.
play package PATH=/usr/bin:/bin "${cmd[@]}"
echo "install check: the game installed by apt reached its title screen from its launcher entry"

# With no configuration files, removing it is purging it; should it ever keep
# any, the purge takes them.
apt_get remove zorvane
status=$(package_status)
[ -z "$status" ] || [ "$status" = not-installed ] || apt_get purge zorvane
status=$(package_status)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "the package is still known to dpkg after its purge: $status"
package_installed=0
# Every file of the package is gone; a folder may stay only when another
# package owns it or something else is in it.
left=0
while IFS= read -r f; do
  [ "$f" != /. ] || continue
  if [ -d "$f" ] && [ ! -L "$f" ]; then
    if [ -z "$(ls -A "$f")" ] && ! dpkg-query -S "$f" >/dev/null 2>&1; then echo "left behind: $f/" >&2; left=1; fi
  elif [ -e "$f" ] || [ -L "$f" ]; then
    echo "left behind: $f" >&2
    left=1
  fi
done < "$work/package.files"
[ "$left" = 0 ] || fail "removing the package left the files above"
echo "install check: the package installed, started from its launcher entry and was removed without a trace"

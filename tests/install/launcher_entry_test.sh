#!/usr/bin/env bash
# launcher_entry_test.sh BUILD_DIR SOURCE_ENTRY OUT_DIR
#
# For each prefix of the table, `DESTDIR=... cmake --install BUILD_DIR
# --component launcher --prefix P` must write the entry under DESTDIR (and
# nowhere else), valid (where desktop-file-validate is installed), equal to
# the source entry but for Exec= and Icon=, whose command, split the way a
# menu splits it, is the expected one: plain `zorvane` for a system prefix,
# the installed binary's absolute path otherwise, whatever it holds.
set -euo pipefail
build=$1
source_entry=$2
out=$3
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
rm -rf "$out"
mkdir -p "$out/cwd"
odd="$out/odd \"quoted\" \$HOME \`tick\` 100% (x)"
failures=0

# prefix | expected command | expected icon
cases=(
  "/usr|zorvane|zorvane"
  "/usr/local/|zorvane|zorvane"
  "/usr//|zorvane|zorvane"
  "/opt/zorvane|/opt/zorvane/bin/zorvane|/opt/zorvane/share/icons/hicolor/256x256/apps/zorvane.png"
  "$out/home/a b/.local|$out/home/a b/.local/bin/zorvane|$out/home/a b/.local/share/icons/hicolor/256x256/apps/zorvane.png"
  "$odd|$odd/bin/zorvane|$odd/share/icons/hicolor/256x256/apps/zorvane.png"
  "relative/p|$out/cwd/relative/p/bin/zorvane|$out/cwd/relative/p/share/icons/hicolor/256x256/apps/zorvane.png"
)

n=0
for row in "${cases[@]}"; do
  IFS='|' read -r prefix want_cmd want_icon <<< "$row"
  n=$((n + 1))
  dest=$out/dest$n
  bad() {
    echo "FAIL prefix '$prefix': $*" >&2
    failures=$((failures + 1))
  }
  (cd "$out/cwd" && DESTDIR=$dest cmake --install "$build" --component launcher --prefix "$prefix" >/dev/null) ||
    { bad "the install failed"; continue; }
  case $prefix in /*) abs=$prefix ;; *) abs=$out/cwd/$prefix ;; esac
  entry=$dest$abs/share/applications/org.zorvane.halloween.desktop
  [ -f "$entry" ] || { bad "no entry at $entry"; continue; }
  [ ! -e "$abs/share/applications/org.zorvane.halloween.desktop" ] || bad "written outside DESTDIR"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" >&2 || bad "the entry is not valid"
  fi
  diff <(grep -v -E '^(Exec|Icon)=' "$source_entry") <(grep -v -E '^(Exec|Icon)=' "$entry") >&2 ||
    bad "the entry differs from the source beyond Exec= and Icon="
  "$scripts/desktop_exec.sh" "$entry" > "$out/words$n" || { bad "Exec= does not parse"; continue; }
  mapfile -d '' cmd < "$out/words$n"
  [ "${#cmd[@]}" = 1 ] && [ "${cmd[0]}" = "$want_cmd" ] ||
    bad "Exec= runs $(printf '[%s] ' "${cmd[@]}"), not [$want_cmd]"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ "$icon" = "$want_icon" ] || bad "Icon=$icon, not $want_icon"
done
[ "$failures" = 0 ] || { echo "$failures of ${#cases[@]} prefixes wrong" >&2; exit 1; }
echo "the launcher entry is right for ${#cases[@]} prefixes"

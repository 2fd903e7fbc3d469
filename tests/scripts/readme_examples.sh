#!/usr/bin/env bash
# Runs every example of the game's command line that README.md and the
# documents in docs/ give, as it is written there, from a folder of its own
# holding `build` (this build tree) and `scripts` (the repository's): each
# must end with status 0, print nothing about something it could not do, and
# write the shots it asks for.
#   readme_examples.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
docs=("$src/README.md")
for doc in "$src"/docs/*.md; do [ -f "$doc" ] && docs+=("$doc"); done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

examples=()
sources=()
for doc in "${docs[@]}"; do
  # Commands written inline, `./build/zorvane --script ...`.
  while IFS= read -r line; do
    examples+=("${line//\`/}")
    sources+=("${doc#"$src"/}")
  done < <(grep -o '`[^`]*\./build/zorvane --[^`]*`' "$doc")
  # Shell blocks that run the game.
  while IFS= read -r -d '' block; do
    examples+=("$block")
    sources+=("${doc#"$src"/}")
  done < <(awk '/^```sh$/ { b = ""; inside = 1; next }
                /^```$/  { if (inside && b ~ /\.\/build\/zorvane --/) printf "%s%c", b, 0; inside = 0; next }
                inside   { b = b $0 "\n" }' "$doc")
done

[ ${#examples[@]} -ge 6 ] || { echo "found only ${#examples[@]} examples in ${docs[*]}"; exit 1; }
failed=0
n=0
for example in "${examples[@]}"; do
  n=$((n + 1))
  dir=$work/$n
  mkdir -p "$dir"
  ln -s "$build" "$dir/build"
  ln -s "$src/scripts" "$dir/scripts"
  echo "== example $n (${sources[n - 1]}): ${example%%$'\n'*}"
  # A home of its own, so that nothing an example writes (the storage, the
  # shares' exported pictures) lands in the real one.
  mkdir -p "$dir/home"
  if ! (cd "$dir" && env -u XDG_PICTURES_DIR HOME="$dir/home" bash -euo pipefail -c "$example") >"$dir/out.txt" 2>&1; then
    echo "   failed:"; sed 's/^/   | /' "$dir/out.txt"; failed=1; continue
  fi
  if grep -qiE "cannot|could not|error" "$dir/out.txt"; then
    echo "   complained:"; sed 's/^/   | /' "$dir/out.txt"; failed=1; continue
  fi
  # The shots folder it names holds pictures.
  shots=$(grep -oE -- '--shots [^ ]+' <<<"$example" | head -1 | cut -d' ' -f2 || true)
  if [ -n "$shots" ] && ! (cd "$dir" && ls "$shots"/*.png >/dev/null 2>&1); then
    echo "   wrote no shots into $shots"; failed=1; continue
  fi
  # So does the pictures folder it names (the game takes only an absolute
  # one; a relative one would send the shares to ~/Pictures).
  pictures=$(grep -oE 'XDG_PICTURES_DIR=[^ ]+' <<<"$example" | head -1 | cut -d= -f2 || true)
  pictures=${pictures#\$PWD/}
  if [ -n "$pictures" ] && ! (cd "$dir" && ls "$pictures"/*.png >/dev/null 2>&1); then
    echo "   exported no pictures into $pictures"; failed=1; continue
  fi
  echo "   ok"
done
exit $failed

#!/bin/sh
# The engine's own work on one of screen_bench's measurements against the raw
# submission of the same quads (SDL's own work on them), counted in
# instructions: screen_bench run under valgrind's callgrind, every game
# frame's own work and every raw frame's submission counted on its own. The
# counts are the same on every run of the same build whatever else the
# machine is doing, where a frame's time on a shared machine moves by tens of
# percent. Takes a few minutes.
#
#   bench/screen_instructions.sh [build folder] [measurement] [pairs]
#
# (default build, the measurement whose name contains "tweezers", 30 pairs).
# Name one measurement: the medians are over every frame counted. The first
# frame of each kind (drawn to compare the pictures, uploading the images
# first) counts too, which the median leaves out.
set -eu
build=${1:-build}
only=${2:-tweezers}
pairs=${3:-30}
command -v valgrind >/dev/null || { echo "screen_instructions: needs valgrind (apt-get install valgrind)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy valgrind --tool=callgrind --collect-atstart=no \
    --callgrind-out-file="$out/counts.%p" "$build/screen_bench" 1 "$pairs" "" "$only" instructions \
    >"$out/bench.txt" 2>"$out/valgrind.txt"; then
    cat "$out/valgrind.txt" >&2
    exit 1
fi
# Each dump names its kind ("desc: Trigger: Client Request: game") and its
# count ("summary: N").
cat "$out"/counts.* | awk '
    /^desc: Trigger: Client Request: / { kind = substr($0, length("desc: Trigger: Client Request: ") + 1) }
    /^summary: / { if (kind == "game" || kind == "raw") print kind, $2; kind = "" }' >"$out/frames.txt"
median() { grep "^$1 " "$out/frames.txt" | cut -d' ' -f2 | sort -n | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : 0 }'; }
game=$(median game)
raw=$(median raw)
[ "$game" -gt 0 ] && [ "$raw" -gt 0 ] || { echo "screen_instructions: no frame of \"$only\" was counted" >&2; exit 1; }
grep -m1 -i "$only" "$out/bench.txt" || true
echo "instructions per frame (median of $pairs pairs): engine's own work $game, raw submission $raw," \
    "ratio $(awk -v g="$game" -v r="$raw" 'BEGIN { printf "%.2f", g / r }')"

#!/bin/sh
# The engine's own work after long play, counted in instructions: the same
# long play as long_play_bench, run under valgrind's callgrind, which counts
# only the engine's own work in the measured frames (bench/frame_timing.cpp
# switches counting on and off). The count is the same on every run of the
# same build whatever else the machine is doing, so a difference of a
# percent shows, where the time of a frame on a shared machine moves by
# tens of percent. Takes a quarter of an hour or so.
#
#   bench/long_play_instructions.sh [build folder] [moves] [celebrations] [item taps] [frames]
#
# (default build, 10000, 1000, 1000 and 20 counted frames for each state).
set -eu
build=${1:-build}
moves=${2:-10000}
celebrations=${3:-1000}
taps=${4:-1000}
frames=${5:-20}
command -v valgrind >/dev/null || { echo "long_play_instructions: needs valgrind (apt-get install valgrind)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy valgrind --tool=callgrind --collect-atstart=no \
    --callgrind-out-file="$out/counts.%p" "$build/long_play_bench" "$moves" "$celebrations" "$taps" 1 "$frames" \
    >"$out/bench.txt" 2>"$out/valgrind.txt"; then
    cat "$out/valgrind.txt" >&2
    exit 1
fi
# Each dump names its state ("desc: Trigger: Client Request: <state>") and
# its count ("summary: N").
cat "$out"/counts.* | awk -v frames="$frames" -v moves="$moves" -v celebrations="$celebrations" -v taps="$taps" '
    /^desc: Trigger: Client Request: / { state = substr($0, length("desc: Trigger: Client Request: ") + 1) }
    /^summary: / { if (state != "" && state != "before") count[state] = $2 / frames; state = "" }
    function compare(what, after, fresh1, fresh2,    fresh) {
        if (!(after in count) || !(fresh1 in count) || !(fresh2 in count)) { missing = 1; return }
        fresh = (count[fresh1] + count[fresh2]) / 2
        printf "%-32s %12.0f %12.0f /%10.0f %8.4f %12.4f\n", what, count[after], count[fresh1], count[fresh2],
               count[after] / fresh, (count[fresh1] > count[fresh2] ? count[fresh1] / count[fresh2] : count[fresh2] / count[fresh1])
    }
    END {
        printf "instructions of the engine'"'"'s own work per frame, %d frames for each state\n\n", frames
        printf "%-32s %12s %23s %8s %12s\n", "after long play", "after", "fresh", "ratio", "fresh/fresh"
        compare("spa: " moves " tweezers moves", "tweezers, after those moves", "tweezers, fresh spa", "tweezers, fresh spa again")
        compare("spa: " celebrations " celebrations", "spa, after the celebrations", "spa, fresh", "spa, fresh again")
        compare("makeup: " taps " item taps", "makeup, after the taps", "makeup, lens panel open", "makeup, fresh again")
        compare("dress-up: " taps " item taps", "dress-up, after the taps", "dress-up, five dresses worn", "dress-up, fresh again")
        if (missing) { print "long_play_instructions: a state was not counted" > "/dev/stderr"; exit 1 }
    }'

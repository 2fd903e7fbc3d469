#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh DIR [cmake options...]
# Our own code builds with warnings as errors here (GAME_WERROR).
set -euo pipefail
dir=$1; shift
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# ccache (when the tree compiles through it) gives a clone in another folder
# the objects an earlier clone compiled: paths under the root are hashed
# relative to it.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd "$(dirname "$0")/.." && pwd)}
cmake -S "$(dirname "$0")/.." -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_WERROR=ON -DGAME_TESTS=ON "$@" >/dev/null
cmake --build "$dir" -j "$jobs"

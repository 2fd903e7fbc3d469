#!/usr/bin/env bash
# Builds the game as a web page: the same sources compiled to WebAssembly with
# Debian's emscripten, against SDL2, SDL2_image, SDL2_mixer, SDL2_ttf,
# FreeType, zlib, pugixml and nlohmann-json built here from Debian's own
# source packages (emscripten's ports would download theirs).
#
#   scripts/web.sh [BUILD_DIR]        (default build-web)
#
# Writes BUILD_DIR/site/: index.html, zorvane.js, zorvane.wasm, and the
# content the native build generates packed by screen (content/*.data,
# listed in content.json; see web/content_packer.cpp). The
# libraries are built once per machine into a cache outside the clone,
# ${XDG_CACHE_HOME:-~/.cache}/zorvane/web-libs/KEY (ZORVANE_CACHE=DIR for
# another folder than ~/.cache/zorvane), KEY naming their Debian source
# versions, their build options and emscripten's version. The content
# comes from ASSETS=DIR when given, else from the native build tree `build`
# (brought up to date, or the content it takes from elsewhere), else from a
# content-only native tree of its own.
# JOBS=N limits the parallel build jobs; WEB_LIBS_ONLY=1 builds (or finds in
# the cache) only the libraries.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-web}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
src=$dir/src

say() { echo "web: $*"; }
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

# ---- the toolchain ----
"$root/scripts/deps.sh" web

# emscripten's optimizer is a node program that needs Debian's node modules
# (acorn, ...), which a node from elsewhere on the PATH does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cache_root=${ZORVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zorvane}
# emscripten builds its own system libraries on first use into its cache;
# when the system cache cannot be written, a copy in the user's cache is used.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE=$cache_root/emcache
  if [ ! -d "$EM_CACHE" ]; then
    mkdir -p "$cache_root"
    tmp_cache=$(mktemp -d "$cache_root/.emcache.XXXXXX")
    cp -a /usr/share/emscripten/cache/. "$tmp_cache"
    mv -T "$tmp_cache" "$EM_CACHE" 2>/dev/null || rm -rf "$tmp_cache"
  fi
fi
# The compilers as the caches know them: emcc's version and the clang it runs.
toolchain="emscripten $(emcc --version | sed -n 1p); clang $("$(em-config LLVM_ROOT)/clang" --version | sed -n 1p)"
# ccache, for the game's tree when it compiles through it: em++ is a script,
# so the compiler is named by the versions rather than by its file; paths
# are hashed relative to the clone's root.
web_ccache=(env "CCACHE_COMPILERCHECK=string:$toolchain" "CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}")

# ---- Debian's source packages ----

# apt-get source needs deb-src entries: one for each Debian archive the
# machine's deb entries already use, in a file of our own.
ensure_deb_src() {
  apt-get source --print-uris -qq zlib >/dev/null 2>&1 && return 0
  say "adding deb-src entries for the Debian archives this machine uses"
  local tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$(basename "$f")" != zorvane-deb-src.sources ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /(^|\n)URIs:[^\n]*debian/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >> "$tmp"
  done
  [ -s "$tmp" ] && $sudo_cmd install -m 644 "$tmp" /etc/apt/sources.list.d/zorvane-deb-src.sources
  : > "$tmp"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && [ "$(basename "$f")" != zorvane-deb-src.list ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(.*debian.*\)$/deb-src \1/p' "$f" >> "$tmp"
  done
  [ -s "$tmp" ] && $sudo_cmd install -m 644 "$tmp" /etc/apt/sources.list.d/zorvane-deb-src.list
  rm -f "$tmp"
  $sudo_cmd apt-get update -qq
}

# Unpacks source package $1 into $src/$1 (once). When the newest version
# cannot be fetched (a mirror may lack the security archive's files), the
# other versions the archive lists are tried in turn.
fetch_source() {
  local pkg=$1
  [ -f "$src/$pkg/.unpacked" ] && return 0
  ensure_deb_src
  local work=$src/.fetch-$pkg
  rm -rf "$work" "$src/$pkg"
  mkdir -p "$work"
  chmod 777 "$work"  # apt's download user writes here
  local ok=""
  for version in "" $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -urV); do
    if (cd "$work" && apt-get source --download-only -qq "$pkg${version:+=$version}" >/dev/null 2>&1); then
      ok=yes
      break
    fi
    rm -f "$work"/*
  done
  [ -n "$ok" ] || { echo "web: cannot fetch the source package $pkg" >&2; exit 1; }
  (cd "$work" && dpkg-source -x --no-check ./*.dsc unpacked >/dev/null)
  mv "$work/unpacked" "$src/$pkg"
  rm -rf "$work"
  touch "$src/$pkg/.unpacked"
}

# ---- the libraries, with their own build systems under emcmake ----

# The libraries are listed up to three times: their names, then planned
# (each one's Debian source package, by the .dsc apt would fetch, and its
# options, which make the cache's key), then, when the cache has no entry
# for the key, built.
manifest=""

# The .dsc file apt-get source would fetch for source package $1, from
# $dscs: apt asked once for every library (each call reads the whole package
# cache), their names gathered by a first pass in the "names" mode.
lib_names=()
dscs=""
source_dsc() {
  grep -m1 "^$1_" <<<"$dscs" || echo "$1 (no source package found)"
}

# FreeType registers only the modules web/libs/ftmodule.h names: the build
# tree's include folder comes before the source's on FreeType's include
# path, so a copy there replaces the source's list of every module, and the
# drivers left out are not linked into the page. The file's contents are
# part of the cache's key.
ft_modules=$root/web/libs/ftmodule.h
lib_extra_key() {
  [ "$1" != freetype ] || echo " modules $(sha256sum <"$ft_modules" | cut -c1-16)"
}
lib_after_configure() {
  [ "$1" != freetype ] || cp "$ft_modules" "$dir/libs/freetype/include/freetype/config/ftmodule.h"
}

# Builds and installs source package $1 with CMake (options after it) into
# the prefix.
build_lib() {
  local pkg=$1; shift
  if [ "$libs_mode" = names ]; then lib_names+=("$pkg"); return 0; fi
  if [ "$libs_mode" = plan ]; then
    manifest+="$pkg $(source_dsc "$pkg") cmake $*$(lib_extra_key "$pkg")"$'\n'
    return 0
  fi
  fetch_source "$pkg"
  say "building $pkg"
  local start=$SECONDS
  rm -rf "$dir/libs/$pkg"
  emcmake cmake -S "$src/$pkg" -B "$dir/libs/$pkg" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/libs/$pkg.log" 2>&1 ||
    { tail -30 "$dir/libs/$pkg.log"; exit 1; }
  lib_after_configure "$pkg"
  cmake --build "$dir/libs/$pkg" -j "$jobs" >>"$dir/libs/$pkg.log" 2>&1 &&
    cmake --install "$dir/libs/$pkg" >>"$dir/libs/$pkg.log" 2>&1 ||
    { tail -30 "$dir/libs/$pkg.log"; exit 1; }
  say "built $pkg in $((SECONDS - start)) s"
}

# zlib with its own configure script (Debian's source leaves out the Windows
# files its CMake build names), static only, built in a copy of the source.
build_zlib() {
  if [ "$libs_mode" = names ]; then lib_names+=(zlib); return 0; fi
  if [ "$libs_mode" = plan ]; then
    manifest+="zlib $(source_dsc zlib) configure --static"$'\n'
    return 0
  fi
  fetch_source zlib
  say "building zlib"
  local start=$SECONDS
  rm -rf "$dir/libs/zlib"
  cp -a "$src/zlib" "$dir/libs/zlib"
  (cd "$dir/libs/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
     emmake make -j "$jobs" libz.a && emmake make install) >"$dir/libs/zlib.log" 2>&1 ||
    { tail -30 "$dir/libs/zlib.log"; exit 1; }
  say "built zlib in $((SECONDS - start)) s"
}

all_libs() {
  build_zlib
  build_lib freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  build_lib pugixml -DPUGIXML_BUILD_TESTS=OFF
  build_lib nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
  # SDL without the parts the page never calls on (no game pads, rumble,
  # motion sensors, battery, locale or URL opening; no disk-writer audio or
  # offscreen video): the code they leave out is code the page does not load.
  # SDL's own text conversions (UTF-8, UTF-16, UTF-32, Latin-1) rather than
  # the C library's iconv, whose tables for the East Asian encodings alone
  # are some 150 KB of the page.
  build_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_MISC=OFF -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF -DSDL_SYSTEM_ICONV=OFF
  build_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF
  build_lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_WAVE=ON
  build_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

ensure_deb_src
libs_mode=names
all_libs
dscs=$(apt-get source --print-uris -qq "${lib_names[@]}" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2 }')
libs_mode=plan
all_libs
# "recipe" counts changes to how the libraries are built that the options
# above do not show.
manifest="recipe 1
$toolchain
$manifest"
key=$(printf '%s' "$manifest" | sha256sum | cut -c1-16)
libs_cache=$cache_root/web-libs
prefix=$libs_cache/$key
mkdir -p "$src" "$dir/libs" "$libs_cache"
if [ ! -d "$prefix" ]; then
  # One run builds an entry at a time (another waits for it, then uses it),
  # into a folder of its own that is renamed when whole: an entry under its
  # key is always complete, whatever stopped a run.
  exec 9>"$libs_cache/$key.lock"
  command -v flock >/dev/null && flock 9
  if [ ! -d "$prefix" ]; then
    final=$prefix
    prefix=$(mktemp -d "$libs_cache/.$key.XXXXXX")
    trap 'rm -rf "$prefix"' EXIT
    say "building the libraries into $final"
    libs_mode=build
    all_libs
    # Installed files that name the folder they were built in (CMake
    # packages, pkg-config files) name the entry instead.
    grep -rlIF "$prefix" "$prefix" | while IFS= read -r f; do sed -i "s|$prefix|$final|g" "$f"; done
    printf '%s' "$manifest" > "$prefix/manifest.txt"
    mv -T "$prefix" "$final" 2>/dev/null || rm -rf "$prefix"
    trap - EXIT
    prefix=$final
  fi
  exec 9>&-
fi
say "the libraries are in $prefix"
# WEB_LIBS_ONLY=1: only the libraries (test.sh builds them beside the native
# build, before the content the page packs exists).
[ -z "${WEB_LIBS_ONLY:-}" ] || exit 0

# ---- the content the native build generates ----
assets=${ASSETS:-}
if [ -z "$assets" ]; then
  if [ -f "$root/build/CMakeCache.txt" ]; then
    native=$root/build
  else
    "$root/scripts/deps.sh" play
    native=$dir/native
    cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF >/dev/null
  fi
  # A tree that takes its content from another (GAME_PREBUILT_ASSETS) packs that.
  assets=$(sed -n 's/^GAME_PREBUILT_ASSETS:[A-Z]*=//p' "$native/CMakeCache.txt")
  if [ -z "$assets" ]; then
    say "bringing the content in $native/assets up to date"
    cmake --build "$native" -j "$jobs" --target game_assets >/dev/null
    assets=$native/assets
  fi
fi
assets=$(cd "$assets" && pwd)

# ---- the game ----
say "building the game"
start=$SECONDS
# A game tree configured against another cache entry (other library
# options) would keep finding that entry's libraries through the package
# folders its cache holds: it is configured afresh (ccache keeps the
# compiling short).
if [ -f "$dir/game/CMakeCache.txt" ] &&
   grep -F "$libs_cache/" "$dir/game/CMakeCache.txt" | grep -qvF "$prefix"; then
  rm -f "$dir/game/CMakeCache.txt"
fi
emcmake cmake -S "$root" -B "$dir/game" -DCMAKE_BUILD_TYPE=Release -DGAME_WERROR=ON -DGAME_TESTS=OFF \
  -DGAME_PREBUILT_ASSETS="$assets" -DGAME_WEB_SITE_DIR="$dir/site" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
"${web_ccache[@]}" cmake --build "$dir/game" -j "$jobs" --target zorvane_web
say "built the game in $((SECONDS - start)) s"

site=$dir/site
say "the page is in $site"
echo "web: to play it here: python3 $root/scripts/web_serve.py $site   (then open http://127.0.0.1:8765/)"

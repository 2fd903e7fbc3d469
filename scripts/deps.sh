#!/usr/bin/env bash
# Installs, from Debian's packages, whatever this machine lacks: for
# `scripts/deps.sh play`, what building and playing the game needs (the
# build, the content generator, the libraries); with no argument, also what
# the tests need; `web` is the web build's toolchain (scripts/web.sh) and
# `web-test` also the browser its tests drive. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libegl1 libegl-mesa0 libgles2 libgl1-mesa-dri
  libpugixml-dev nlohmann-json3-dev zlib1g-dev
  libcairo2-dev libmp3lame-dev espeak-ng
  fonts-comic-neue fonts-bwht fonts-dejavu-core
)
web=(cmake ccache emscripten dpkg-dev python3)
case "${1:-}" in
  web) packages=("${web[@]}") ;;
  web-test) packages=("${web[@]}" chromium nodejs) ;;
esac
# Debian's npm, unless the installed node brings its own (NodeSource's does,
# and then Debian's cannot be installed beside it).
[ "${1:-}" != web-test ] || command -v npm >/dev/null || packages+=(npm)
[ "${1:-}" = play ] || [ "${1:-}" = web ] || [ "${1:-}" = web-test ] || packages+=(
  libgtest-dev libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb xdotool libx11-dev
  desktop-file-utils appstream
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  # Waits for another apt or dpkg to finish rather than failing at once.
  lock=(-o DPkg::Lock::Timeout=300)
  $sudo_cmd apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

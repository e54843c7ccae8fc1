#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests use.
#   install-deps.sh          everything: building and playing, and the tools only the tests use
#   install-deps.sh --play   only what building and playing the game needs
# Safe to run again: apt skips what is already there. Works as root or through sudo.
set -euo pipefail

play_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev libsqlite3-dev libasio-dev libboost-dev nlohmann-json3-dev
  fonts-dejavu-core
)
# The test and benchmark libraries, the fuzzing runtime, the display and input tools of the window tests, the network tools and
# the package checks.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev python3
  git clang libclang-rt-14-dev
  xvfb xauth xdotool iproute2
  lintian desktop-file-utils appstream
)

case "${1:-}" in
  --play) packages=("${play_packages[@]}") ;;
  "") packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: install-deps.sh [--play]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"

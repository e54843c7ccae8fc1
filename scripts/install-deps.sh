#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests use.
#   install-deps.sh          everything: building and playing, and the tools only the tests use
#   install-deps.sh --play   only what building and playing the game needs
# Safe to run again: apt skips what is already there. Works as root or through sudo.
# The full run also installs the browser test's npm packages (tests/browser, from its lock file);
# it drives the system's Chromium, so no browser is downloaded.
set -euo pipefail

play_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev
  libbox2d-dev libsqlite3-dev libasio-dev libboost-dev libqrencode-dev nlohmann-json3-dev
  fonts-dejavu-core
)
# The test and benchmark libraries, the fuzzing runtime, the display and input tools of the window tests, the network tools and
# the package checks.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev python3
  git clang libclang-rt-14-dev
  xvfb xauth xdotool iproute2 zbar-tools chromium
  lintian desktop-file-utils appstream
)

case "${1:-}" in
  --play) packages=("${play_packages[@]}") ;;
  "")
    packages=("${play_packages[@]}" "${test_packages[@]}")
    # Node and npm for the browser test, from Debian unless a Node with npm is already there.
    command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
    ;;
  *) echo "usage: install-deps.sh [--play]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
else
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ -z "${1:-}" ]; then
  browser="$(cd "$(dirname "$0")/.." && pwd)/tests/browser"
  if [ ! -d "$browser/node_modules/playwright-core" ]; then
    echo "install-deps: npm packages of the browser test"
    (cd "$browser" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi

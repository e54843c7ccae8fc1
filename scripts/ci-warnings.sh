#!/usr/bin/env bash
# The game a player builds (release, optimised: where GCC's flow warnings show up) compiles
# without a warning with GCC, and with Clang where it is installed. Warnings are errors here;
# the tests and benchmarks are left to the ci preset.
set -euo pipefail
cd "$(dirname "$0")/.."

mkdir -p build
jobs="${VX_WARNINGS_JOBS:-4}"
build() {
  local name=$1 cc=$2 cxx=$3
  local dir="build/warnings-$name"
  echo "ci-warnings: $name release build"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DVX_WERROR=ON -DVX_BUILD_TESTS=OFF -DVX_BUILD_BENCH=OFF >"$dir.log" 2>&1 || { cat "$dir.log" >&2; exit 1; }
  cmake --build "$dir" -j "$jobs" >>"$dir.log" 2>&1 || { grep -E "error|warning" "$dir.log" >&2; exit 1; }
}

build gcc gcc g++
if command -v clang++ >/dev/null; then
  build clang clang clang++
else
  echo "ci-warnings: no clang++; the Clang build is skipped"
fi
echo "ci-warnings: no warnings"

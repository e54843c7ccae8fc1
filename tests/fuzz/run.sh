#!/usr/bin/env bash
# Builds the fuzz targets with clang, ASan and UBSan, and runs each for a bounded time.
#   tests/fuzz/run.sh [seconds per target, default 60] [build dir, default build/fuzz]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
build="${2:-build/fuzz}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVX_BUILD_FUZZ=ON -DVX_SANITIZE=ON -DVX_BUILD_SDL=OFF -DVX_BUILD_BENCH=OFF \
  -DVX_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" -j4 --target fuzz_level_file fuzz_config fuzz_link_receiver
ctest --test-dir "$build" -R '^fuzz_' --output-on-failure

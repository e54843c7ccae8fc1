#!/usr/bin/env bash
# Builds the fuzz targets with the fuzz preset (clang, ASan, UBSan) and runs each for a bounded
# time.
#   tests/fuzz/run.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
cmake --preset fuzz -DVX_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build --preset fuzz -j4
ctest --preset fuzz

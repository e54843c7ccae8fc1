#!/usr/bin/env bash
# CI: each fuzz target (level file reader with the tile layout, configuration reader, the
# link's datagram receiver) for a bounded minute under ASan and UBSan, built with the fuzz preset.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tests/fuzz/run.sh "${VX_FUZZ_SECONDS:-60}"

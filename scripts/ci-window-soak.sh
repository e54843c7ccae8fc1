#!/usr/bin/env bash
# CI: the window soak on the sanitizer build, short: five levels of 900 frames each (three rounds
# of pads in and out, pauses, touches and focus loss), run side by side, each stopped after four
# minutes at most.
set -euo pipefail
cd "$(dirname "$0")/.."
VX_SOAK_FRAMES="${VX_SOAK_FRAMES:-900}" VX_SOAK_TIMEOUT="${VX_SOAK_TIMEOUT:-240}" bash scripts/window-soak.sh

#!/usr/bin/env bash
# The browser test of the pad page (pad.test.mjs), for CTest. Skipped (exit 77) without Node,
# the installed npm packages (scripts/install-deps.sh) or Chromium.
#   run.sh GAME_BINARY [SCREENSHOT_FOLDER]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
chromium="${VX_CHROMIUM:-/usr/bin/chromium}"
command -v node >/dev/null || { echo "skipped: no node"; exit 77; }
[ -d "$here/node_modules/playwright-core" ] || { echo "skipped: no playwright-core (scripts/install-deps.sh installs it)"; exit 77; }
[ -x "$chromium" ] || { echo "skipped: no Chromium at $chromium"; exit 77; }
export VX_GAME_BINARY="$1" VX_CHROMIUM="$chromium"
[ -z "${2:-}" ] || export VX_PAD_SCREENSHOTS="$2"
cd "$here" && exec timeout 120 node --test pad.test.mjs

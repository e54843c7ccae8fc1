#!/usr/bin/env bash
# A host with no network but loopback (a namespace of this test's own, with only lo): the
# link says so in the log and the level plays on. Skipped (exit 77) without the rights.
#   link-no-network.sh GAME_BINARY
set -uo pipefail
game="$1"
if ! unshare --net true 2>/dev/null; then
  echo "skipped: this test needs the rights to make a network namespace (unshare --net)"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="$(unshare --net bash -c "ip link set lo up 2>/dev/null; \"$game\" --headless --level-set 1 --level 1 --phones --frames 60 --data-dir \"$work/data\" 2>&1")"
status=$?
echo "$out" | grep -E "link|frames" | head -5
[ "$status" -eq 0 ] || { echo "exit $status"; exit 1; }
echo "$out" | grep -q "No network: only controllers on this device can join" || { echo "no word of the missing network"; exit 1; }
echo "$out" | grep -q '"frames":60' || { echo "the level did not play on"; exit 1; }

#!/usr/bin/env bash
# Paced headless runs: `--headless --realtime --frames 300` must take 10 s of wall time within
# 2 %, start and exit included (30 frames a second of wall time, as two copies talking over a
# network need). The median of three runs is held to it.
#   VX_PROOF_BIN   the game binary (default build/dev/app/varnox2d)
set -euo pipefail
cd "$(dirname "$0")/.."

bin="${VX_PROOF_BIN:-build/dev/app/varnox2d}"
[ -x "$bin" ] || { echo "ci-realtime: no game binary at $bin" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

times=()
for run in 1 2 3; do
  start=$(date +%s%N)
  timeout 30 "$bin" --headless --realtime --frames 300 --data-dir "$work/data" >"$work/out" 2>"$work/err" </dev/null
  end=$(date +%s%N)
  grep -q '"frames":300' "$work/out" || { echo "ci-realtime: run $run did not step 300 frames" >&2; cat "$work/out" "$work/err" >&2; exit 1; }
  times+=($(( (end - start) / 1000000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
echo "ci-realtime: 300 paced frames in ${times[*]} ms (median $median ms; 9800 to 10200 holds)"
if [ "$median" -lt 9800 ] || [ "$median" -gt 10200 ]; then
  echo "ci-realtime: the median is outside 10 s +-2 %" >&2
  exit 1
fi

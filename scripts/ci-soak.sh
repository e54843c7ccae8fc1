#!/usr/bin/env bash
# Soak: every level of both level sets, two players on random input, 9,000 frames each (a
# level that ends earlier is played again), on the sanitizer build. Fails on a non-zero
# exit, a sanitizer report, a logged error, or a run without its JSON line.
#   VX_SOAK_BIN   the game binary (default build/asan/app/varnox2d)
#   VX_SOAK_JOBS  runs at once (default: the cores, at most 8)
set -euo pipefail
cd "$(dirname "$0")/.."

bin="${VX_SOAK_BIN:-build/asan/app/varnox2d}"
if [ ! -x "$bin" ]; then
  echo "ci-soak: no game binary at $bin (build the asan preset first)" >&2
  exit 1
fi
jobs="${VX_SOAK_JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8

set0=$(python3 -c 'import json; print(len(json.load(open("assets/values/levelset0.json"))))')
set1=47
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runs() {
  for level in $(seq 1 "$set0"); do echo "0 $level"; done
  for level in $(seq 1 "$set1"); do echo "1 $level"; done
}

soak_one() {
  local set=$1 level=$2 bin=$3 work=$4
  local name="set${set}-level${level}" dir="$work/set${set}-level${level}"
  mkdir -p "$dir"
  local rc=0
  VX_LOG_LEVEL=warn ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    timeout 600 "$bin" --headless --data-dir "$dir" --level-set "$set" --level "$level" --players 2 \
    --input random --repeat --frames 9000 --seed "$((set * 100 + level))" >"$dir/out" 2>"$dir/err" || rc=$?
  if [ "$rc" -ne 0 ] || grep -qE 'runtime error|AddressSanitizer|LeakSanitizer|\[error\]' "$dir/err" ||
     ! grep -q '"outcome"' "$dir/out"; then
    echo "FAIL $name (exit $rc)"
    tail -n 30 "$dir/err"
    return 1
  fi
  echo "ok   $name $(cat "$dir/out")"
}
export -f soak_one

start=$SECONDS
runs | xargs -P "$jobs" -L 1 bash -c 'soak_one "$0" "$1" "'"$bin"'" "'"$work"'"' >"$work/log" || true
sort "$work/log"
if grep -q '^FAIL' "$work/log" || [ "$(grep -c '^ok' "$work/log")" -ne "$((set0 + set1))" ]; then
  echo "ci-soak: failed" >&2
  exit 1
fi
echo "ci-soak: $((set0 + set1)) levels in $((SECONDS - start)) s, no errors"

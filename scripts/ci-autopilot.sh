#!/usr/bin/env bash
# Proof of content: the autopilot plays every level of both level sets, with one and with two
# players, on a few seeds (headless, dev build). Fails if a level is never won, or a run fails
# or leaves no JSON line. Prints the one-player win rate and writes the results, the chart of
# frames to win by level and its table (tools/proof/frames_to_win.py) to the output folder;
# docs/frames-to-win.png and .md are these, committed.
#   VX_PROOF_BIN    the game binary (default build/dev/app/varnox2d)
#   VX_PROOF_SEEDS  seeds a level and player count (default 8, the seeds the win rate is quoted for)
#   VX_PROOF_FIRST_SEED  the first of them (default 1; 9 plays the eight seeds held out from tuning)
#   VX_PROOF_JOBS   runs at once (default: the cores)
#   VX_PROOF_OUT    output folder (default build/proof)
set -euo pipefail
cd "$(dirname "$0")/.."

bin="${VX_PROOF_BIN:-build/dev/app/varnox2d}"
if [ ! -x "$bin" ]; then
  echo "ci-autopilot: no game binary at $bin (build the dev preset first)" >&2
  exit 1
fi
seeds="${VX_PROOF_SEEDS:-8}"
first="${VX_PROOF_FIRST_SEED:-1}"
jobs="${VX_PROOF_JOBS:-$(nproc)}"
out="${VX_PROOF_OUT:-build/proof}"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

set0=$(python3 -c 'import json; print(len(json.load(open("assets/values/levelset0.json"))))')
set1=47

runs() {
  for players in 1 2; do
    for seed in $(seq "$first" $((first + seeds - 1))); do
      for level in $(seq 1 "$set0"); do echo "0 $level $players $seed"; done
      for level in $(seq 1 "$set1"); do echo "1 $level $players $seed"; done
    done
  done
}

play_one() {
  local set=$1 level=$2 players=$3 seed=$4 bin=$5 work=$6
  local dir="$work/$set-$level-$players-$seed"
  mkdir -p "$dir"
  local rc=0
  # Ten minutes of game time at most: a level the autopilot cannot finish counts as not won.
  timeout 300 "$bin" --headless --data-dir "$dir" --level-set "$set" --level "$level" --players "$players" \
    --input autopilot --seed "$seed" --frames 18000 >"$dir/out" 2>"$dir/err" || rc=$?
  if [ "$rc" -ne 0 ] || ! grep -q '"outcome"' "$dir/out"; then
    echo "FAIL set $set level $level players $players seed $seed (exit $rc)" >&2
    tail -n 20 "$dir/err" >&2
    return 1
  fi
}
export -f play_one

start=$SECONDS
failed=0
runs | xargs -P "$jobs" -L 1 bash -c 'play_one "$0" "$1" "$2" "$3" "'"$bin"'" "'"$work"'"' || failed=1
# Each run's summary in a file of its own: runs side by side never interleave their lines.
cat "$work"/*/out | grep '^{' | sort >"$out/results.jsonl"
expected=$(( 2 * seeds * (set0 + set1) ))
got=$(wc -l <"$out/results.jsonl")
if [ "$failed" -ne 0 ] || [ "$got" -ne "$expected" ]; then
  echo "ci-autopilot: $got of $expected runs gave a summary" >&2
  exit 1
fi

python3 tools/proof/frames_to_win.py "$out/results.jsonl" --png "$out/frames-to-win.png" --table "$out/frames-to-win.md"
python3 - "$out/results.jsonl" <<'EOF'
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
one = [r for r in rows if r["players"] == 1]
won = sum(r["outcome"] == "won" for r in one)
print("ci-autopilot: one player won %d of %d (level, seed) pairs, %.1f %%" % (won, len(one), 100.0 * won / len(one)))
two = [r for r in rows if r["players"] == 2]
won2 = sum(r["outcome"] == "won" for r in two)
print("ci-autopilot: two players won %d of %d, %.1f %%" % (won2, len(two), 100.0 * won2 / len(two)))
levels = {}
for r in rows:
    levels.setdefault((r["level_set"], r["level"]), []).append(r["outcome"] == "won")
never = [k for k, v in sorted(levels.items()) if not any(v)]
for s, l in never:
    print("ci-autopilot: level %d of level set %d was never won" % (l, s), file=sys.stderr)
sys.exit(1 if never else 0)
EOF
echo "ci-autopilot: $expected games in $((SECONDS - start)) s; chart and table in $out"

#!/usr/bin/env bash
# The JSON summaries of a fixed table of headless runs (both level sets, one and two players,
# no input, random input, an input script, --repeat, a plain scene), one line each:
#   <options> TAB <summary without its wall-time field>
# A change to the engine's frame must leave this table unchanged: record it before, record it
# after, and compare. Builds must agree on it too (scripts/ci-determinism.sh).
#   bash scripts/headless-summaries.sh [BINARY] > table.txt         (default build/dev/app/varnox2d)
#   bash scripts/headless-summaries.sh [BINARY] --compare table.txt   (exit 1 on any difference)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/dev/app/varnox2d
if [ $# -gt 0 ] && [ "$1" != --compare ]; then bin=$1; shift; fi
compare=
if [ $# -gt 0 ] && [ "$1" = --compare ]; then compare=${2:?--compare needs a table file}; fi
[ -x "$bin" ] || { echo "headless-summaries: no game binary at $bin" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Player 1 drives up and fires, turns, player 2 answers; enough to move the battle off its
# no-input course.
script="$work/input.txt"
cat >"$script" <<'SCRIPT'
10 key down Up
12 key down L
14 key up L
40 key up Up
41 key down Left
90 key up Left
91 key down W
95 key down G
97 key up G
150 key up W
151 key down Right
152 key down L
300 key up L
301 key up Right
SCRIPT

runs() {
  cat <<RUNS
--level-set 0 --level 1 --players 1 --seed 1 --input none --frames 3000
--level-set 0 --level 2 --players 2 --seed 5 --input random --frames 6000
--level-set 0 --level 5 --players 1 --seed 42 --input random --frames 9000
--level-set 0 --level 10 --players 2 --seed 3 --input $script --frames 2000
--level-set 0 --level 7 --players 2 --seed 11 --input random --repeat --frames 12000
--level-set 1 --level 1 --players 1 --seed 1 --input none --frames 3000
--level-set 1 --level 3 --players 2 --seed 7 --input random --frames 6000
--level-set 1 --level 12 --players 1 --seed 99 --input random --frames 9000
--level-set 1 --level 25 --players 2 --seed 2 --input $script --frames 2000
--level-set 1 --level 47 --players 2 --seed 13 --input random --repeat --frames 12000
--level-set 1 --level 30 --players 1 --seed 0 --input random --frames 18000
--scene Empty --seed 4 --frames 100
RUNS
}

table="$work/table"
n=0
while read -r line; do
  n=$((n + 1))
  dir="$work/data$n"
  # shellcheck disable=SC2086 # the options are words
  out=$(VX_LOG_LEVEL=error "$bin" --headless --data-dir "$dir" $line 2>/dev/null)
  # The wall time of a frame is the machine's, not the game's.
  summary=$(printf '%s\n' "$out" | sed -E 's/,"frame_us":[-0-9.e+]+//')
  printf '%s\t%s\n' "${line//$script/SCRIPT}" "$summary" >>"$table"
done < <(runs)

if [ -z "$compare" ]; then
  cat "$table"
  exit 0
fi
if diff -u "$compare" "$table"; then
  echo "headless-summaries: all $n summaries identical"
else
  echo "headless-summaries: summaries differ" >&2
  exit 1
fi

#!/usr/bin/env bash
# Start to first drawn frame, and start to exit: the game (a level of set 1 in its window, one
# frame, then quit) side by side with a bare SDL2 program that opens a window, presents one frame
# and quits. Runs both alternately, N times each, and prints each one's median wall times and the
# ratios (goals: the game at most 1.5 times the bare program to its first frame, 1.3 times to its
# exit). Without a display it starts one Xvfb for all runs.
#   bash scripts/bench-startup.sh [BUILD_DIR] [RUNS]     (defaults: build/release, 21)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-21}
game="$build/app/varnox2d"
bare="$build/bench/bench_sdl_bare_window"
for f in "$game" "$bare"; do
  [ -x "$f" ] || { echo "bench-startup: $f is missing; build the $build tree first" >&2; exit 1; }
done

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${VX_BENCH_INNER:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "bench-startup: no display and no xvfb-run" >&2; exit 1; }
  VX_BENCH_INNER=1 exec xvfb-run -a -s '-screen 0 1280x720x24' bash "$0" "$build" "$runs"
fi

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Microseconds from starting the program to its first frame on screen (both programs note
# that moment in the file VX_FIRST_FRAME_FILE names) and to its exit, as "FIRST EXIT".
stamp="$data/first-frame"
time_us() {
  local t0 t1 t2
  rm -f "$stamp"
  t0=$(date +%s%N)
  VX_FIRST_FRAME_FILE="$stamp" "$@" >/dev/null 2>&1
  t2=$(date +%s%N)
  t1=$(head -n 1 "$stamp" 2>/dev/null || echo "$t0")
  echo "$(((t1 - t0) / 1000)) $(((t2 - t0) / 1000))"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

# One warm-up run each: the first start pays for the disk cache.
time_us "$bare" >/dev/null
time_us "$game" --level-set 1 --level 1 --frames 1 --data-dir "$data" >/dev/null
bare_times=() game_times=()
for _ in $(seq "$runs"); do
  bare_times+=("$(time_us "$bare")")
  game_times+=("$(time_us "$game" --level-set 1 --level 1 --frames 1 --data-dir "$data")")
done
# The median in milliseconds of column $1 of the runs given.
median_ms() { local column=$1; shift; printf '%s\n' "$@" | awk -v c="$column" '{ print $c }' | median | awk '{ printf "%.1f", $1 / 1000 }'; }
report() {
  local title=$1 column=$2 goal=$3 bare_ms game_ms ratio
  bare_ms=$(median_ms "$column" "${bare_times[@]}")
  game_ms=$(median_ms "$column" "${game_times[@]}")
  ratio=$(awk -v g="$game_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", g / b }')
  echo "$title, median of $runs runs:"
  echo "  bare SDL2 window   $bare_ms ms"
  echo "  varnox2d level     $game_ms ms"
  echo "  ratio              $ratio (goal: at most $goal)"
}
report "start to first drawn frame" 1 1.5
report "start to exit" 2 1.3

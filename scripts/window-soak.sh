#!/usr/bin/env bash
# Window soak (scripts/ci-window-soak.sh runs it in CI): the game in a real window under Xvfb, on
# the sanitizer build, through a table of levels, driven by a script that plugs gamepads in and out, steers and fires with keys and pads,
# pauses and resumes, touches the screen and loses focus, over and over. Bounded in time. Fails
# on a non-zero exit, a sanitizer report, a logged error, or a missing picture at the end.
#   VX_SOAK_BIN     the game binary (default build/asan/app/varnox2d)
#   VX_SOAK_FRAMES  frames per level (default 6000)
#   VX_SOAK_TIMEOUT seconds a level may take before it counts as failed (default 900)
set -euo pipefail
cd "$(dirname "$0")/.."

bin="${VX_SOAK_BIN:-build/asan/app/varnox2d}"
frames="${VX_SOAK_FRAMES:-6000}"
limit="${VX_SOAK_TIMEOUT:-900}"
if [ ! -x "$bin" ]; then
  echo "window-soak: no game binary at $bin (build the asan preset first)" >&2
  exit 1
fi
if ! command -v xvfb-run >/dev/null; then
  echo "window-soak: xvfb-run is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sanitized build's graphics-driver environment (preloaded driver, its leak exceptions), as
# its GPU tests have it; the build writes it beside the programs.
gpu_env=()
env_file="$(dirname "$bin")/../gpu-sanitizer.env"
if [ -f "$env_file" ]; then mapfile -t gpu_env <"$env_file"; fi
asan_options="detect_leaks=1"
for entry in "${gpu_env[@]}"; do
  case $entry in ASAN_OPTIONS=*) asan_options="$asan_options:${entry#ASAN_OPTIONS=}" ;; esac
done

# One 300-frame round of everything a player, a machine and a desktop do to a window.
script="$work/input.txt"
for ((base = 0; base < frames; base += 300)); do
  f=$((base + 1))
  cat >>"$script" <<ROUND
$((f + 2)) joy 1 connect "Soak Pad One"
$((f + 4)) joy 2 connect "Soak Pad Two"
$((f + 10)) key down Up
$((f + 30)) key up Up
$((f + 31)) key down L
$((f + 33)) key up L
$((f + 40)) axis 1 0 -1.0
$((f + 60)) axis 1 0 0
$((f + 61)) joy 1 button 0 down
$((f + 63)) joy 1 button 0 up
$((f + 70)) key down W
$((f + 72)) key down G
$((f + 74)) key up G
$((f + 90)) key up W
$((f + 100)) key down Escape
$((f + 102)) key up Escape
$((f + 130)) key down Escape
$((f + 132)) key up Escape
$((f + 140)) touch 1 down 200 150
$((f + 145)) touch 1 move 230 150
$((f + 150)) touch 2 down 1100 150
$((f + 152)) touch 2 up
$((f + 160)) touch 1 up
$((f + 170)) joy 2 button 9 down
$((f + 172)) joy 2 button 9 up
$((f + 200)) joy 2 button 9 down
$((f + 202)) joy 2 button 9 up
$((f + 210)) key down Right
$((f + 215)) focus lost
$((f + 230)) joy 1 disconnect
$((f + 232)) joy 1 button 0 down
$((f + 250)) joy 2 disconnect
$((f + 260)) touch 3 down 640 360
$((f + 261)) focus lost
$((f + 280)) key down Escape
$((f + 282)) key up Escape
$((f + 290)) key down Escape
$((f + 292)) key up Escape
ROUND
done

# set level players
levels=("0 1 1" "0 7 2" "1 1 2" "1 12 1" "1 41 2")
soak_one() {
  local set=$1 level=$2 players=$3 name="set$1-level$2-p$3"
  local dir="$work/$name" rc=0
  mkdir -p "$dir"
  SDL_AUDIODRIVER=dummy VX_LOG_LEVEL=warn UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    timeout "$limit" xvfb-run -a -s '-screen 0 1280x720x24' env "${gpu_env[@]}" ASAN_OPTIONS="$asan_options" "$bin" --data-dir "$dir/data" --level-set "$set" \
    --level "$level" --players "$players" --seed "$((set * 100 + level))" --input "$script" --frames "$frames" \
    --screenshot "$dir/last.png" >"$dir/out" 2>"$dir/err" || rc=$?
  if [ "$rc" -ne 0 ] || grep -qE 'runtime error|AddressSanitizer|LeakSanitizer|\[error\]' "$dir/err" ||
     [ ! -s "$dir/last.png" ]; then
    echo "FAIL $name (exit $rc)"
    tail -n 30 "$dir/err"
    return 1
  fi
  echo "ok   $name"
}

start=$SECONDS
failed=0
pids=()
for entry in "${levels[@]}"; do
  # shellcheck disable=SC2086
  soak_one $entry >"$work/$(echo $entry | tr ' ' -).log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
cat "$work"/*.log
if [ "$failed" -ne 0 ]; then
  echo "window-soak: failed" >&2
  exit 1
fi
echo "window-soak: ${#levels[@]} levels of $frames frames each in a window in $((SECONDS - start)) s, no errors"

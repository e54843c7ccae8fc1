#!/usr/bin/env bash
# Replays: a window game under Xvfb, driven by key presses sent to its window (xdotool), is
# recorded with --record and played back headless with --replay; both summaries must be the
# same (but for frame_us, the wall time of a frame). A replay recorded by the release build, if
# there is one, must play the same in the dev build. A cut-short and an edited replay must be
# refused with exit code 2, writing nothing.
#   VX_REPLAY_BIN       the game binary (default build/dev/app/varnox2d)
#   VX_REPLAY_RELEASE   the release binary (default build/release/app/varnox2d; skipped if absent)
set -euo pipefail
cd "$(dirname "$0")/.."

bin="${VX_REPLAY_BIN:-build/dev/app/varnox2d}"
release="${VX_REPLAY_RELEASE:-build/release/app/varnox2d}"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "ci-replay: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$bin" ] || { echo "ci-replay: no game binary at $bin" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

summary() { grep '^{' "$1" | sed 's/,"frame_us":[^,}]*//'; }
same() {
  if [ "$(summary "$1")" != "$(summary "$2")" ]; then
    echo "ci-replay: $3: the summaries differ" >&2
    cat "$1" "$2" >&2
    exit 1
  fi
  echo "ci-replay: $3: $(summary "$2")"
}

# The window game: player 1 drives and fires with the keys, for 900 frames (30 s).
cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
set -u
bin=$1 work=$2
"$bin" --level-set 1 --level 1 --frames 900 --record "$work/window.replay" --data-dir "$work/window" \
  >"$work/window.json" 2>"$work/window.err" &
pid=$!
win=$(xdotool search --sync --pid "$pid" | head -1)
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool keydown l
for key in Left Left Up Up Right Right Right Up Left Up Down Right; do
  xdotool keydown "$key"; sleep 0.5; xdotool keyup "$key"
done
xdotool keyup l
wait "$pid"
PLAY
timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' bash "$work/play.sh" "$bin" "$work"
grep -q ' key down ' "$work/window.replay" || { echo "ci-replay: the window game recorded no keys" >&2; exit 1; }
"$bin" --headless --replay "$work/window.replay" --data-dir "$work/headless" >"$work/headless.json" 2>/dev/null
same "$work/window.json" "$work/headless.json" "window game replayed headless"

if [ -x "$release" ]; then
  "$release" --headless --level-set 1 --level 7 --players 2 --input autopilot --seed 9 \
    --record "$work/release.replay" --data-dir "$work/release" >"$work/release.json" 2>/dev/null
  "$bin" --headless --replay "$work/release.replay" --data-dir "$work/dev" >"$work/dev.json" 2>/dev/null
  same "$work/release.json" "$work/dev.json" "release build's replay in the dev build"
fi

head -c 400 "$work/window.replay" >"$work/cut.replay"
sed '12s/^[0-9]*/7/' "$work/window.replay" >"$work/edited.replay"
for bad in cut edited; do
  rc=0
  "$bin" --headless --replay "$work/$bad.replay" --data-dir "$work/$bad" >"$work/$bad.out" 2>&1 || rc=$?
  if [ "$rc" -ne 2 ] || [ -e "$work/$bad" ] || ! grep -q "varnox2d: replay .*: " "$work/$bad.out"; then
    echo "ci-replay: the $bad replay was not refused cleanly (exit $rc)" >&2
    cat "$work/$bad.out" >&2
    exit 1
  fi
  echo "ci-replay: $bad replay refused: $(grep 'varnox2d: replay' "$work/$bad.out")"
done
echo "ci-replay: all green"

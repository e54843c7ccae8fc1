# What the screenshot scripts share (sourced, not run): the game binary of the build folder
# given as the first argument (default build/dev), docs/screenshots/ as the output, a scratch
# folder removed at exit, no sound card needed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${1:-$here/build/dev}/app/varnox2d"
out="$here/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy

# capture NAME WxH FRAMES SCRIPT-FILE [options]: the game in a WxH window under Xvfb, driven by
# the input script, with its data in $work/data; the picture after FRAMES frames goes to
# docs/screenshots/NAME.png.
capture() {
  local name="$1" size="$2" frames="$3" script="$4"
  shift 4
  xvfb-run -a -s "-screen 0 ${size}x24" "$bin" --window "$size" --data-dir "$work/data" --input "$script" \
    --frames "$frames" --screenshot "$out/$name.png" "$@" >/dev/null 2>&1
  echo "$out/$name.png"
}

#!/usr/bin/env bash
# Takes the phone-controller screens' pictures into docs/screenshots/ (under Xvfb): the pairing
# panel with two controllers joined and with its QR code, the kit's host menu advertising, the
# controller screen searching, its list of hosts, its pad once joined, the permission dialog,
# the pad page in a phone's browser upright and sideways (headless Chromium), and the interlude
# before a level that phones control. The other copies run headless on loopback only
# (--link-loopback), on a port of their own. Usage: scripts/link-screenshots.sh [build dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/dev}/app/varnox2d"
out="$here/docs/screenshots"
work="$(mktemp -d)"
port=40611
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
printf '60 key down Enter\n62 key up Enter\n' >"$work/join.txt"

window() {  # window NAME [options]: one screenshot of a windowed copy
  local name="$1"
  shift
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$work/data-$name" --link-port "$port" --pad-port 0 --link-loopback \
    --screenshot "$out/$name.png" "$@" >/dev/null 2>&1
  echo "$out/$name.png"
}
background() {  # background NAME [options]: a headless copy that runs for a while
  local name="$1"
  shift
  "$bin" --headless --realtime --data-dir "$work/data-$name" --link-port "$port" --pad-port 0 --link-loopback "$@" >/dev/null 2>&1 &
  pids+=("$!")
}

window link-controller-searching --scene BtController --frames 60
window link-kit-host-advertising --scene MainMenu --frames 90 --input "$work/join.txt"
bash "$here/tests/app/pad-qr.sh" "$bin" "$out/pad-pairing-qr.png"
bash "$here/tests/browser/run.sh" "$bin" "$out"
# The TV menu's controllers button (fourth) opens the pairing panel.
printf '5 key down Down\n6 key up Down\n9 key down Down\n10 key up Down\n13 key down Down\n14 key up Down\n17 key down Enter\n18 key up Enter\n' >"$work/tv.txt"
window link-menu-tv-pairing --tv --frames 200 --input "$work/tv.txt"
VX_LOCATION_PERMISSION=ask window link-permission-dialog --scene BtController --frames 30

# A host in a level for the controller's list and pad.
background host --level-set 1 --level 1 --phones --frames 600
sleep 1
window link-controller-hosts --scene BtController --frames 400
window link-controller-pad --scene BtController --frames 900 --input "$work/join.txt"
kill "${pids[@]}" 2>/dev/null || true
pids=()
sleep 1

# The pairing panel, and two controllers that join it.
(sleep 0.5; background phone1 --scene BtController --frames 900 --input "$work/join.txt") &
(sleep 0.7; background phone2 --scene BtController --frames 900 --input "$work/join.txt") &
printf '1 joy 1 connect "Couch Pad"\n1 joy 2 connect "Xiaomi RC"\n' >"$work/pads.txt"
window link-pairing-two-phones --scene PhonePairing --frames 2400 --input "$work/pads.txt"
wait

# The interlude before a level while phones are the controllers ("AdNavMessage"): the TV menu's
# 1 PLAYER opens the pairing panel, a phone joins, Play leads to the menu, and 1 PLAYER, a level
# set and a level lead to it.
printf '5 key down Enter\n6 key up Enter\n' >"$work/interlude.txt"
for f in 1500 1520 1540 1560; do printf '%s key down Enter\n%s key up Enter\n' "$f" "$((f + 1))" >>"$work/interlude.txt"; done
window ad-nav-message --tv --frames 1620 --input "$work/interlude.txt" &
host=$!
sleep 0.5
background interlude-phone --scene BtController --frames 2400 --input "$work/join.txt"
wait "$host"

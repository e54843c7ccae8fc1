#!/usr/bin/env bash
# The pairing panel in a real window (Xvfb): its QR code, read back from the screenshot by a QR
# reader, holds the address the host printed on its "pad:" line. Loopback only. Skipped (exit
# 77) without Xvfb or zbarimg.
#   pad-qr.sh GAME_BINARY [SCREENSHOT]
set -uo pipefail
game="$1"
shot="${2:-}"
for tool in xvfb-run zbarimg; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s '-screen 0 1280x720x24' "$game" --scene PhonePairing --frames 60 \
  --link-loopback --pad-port 0 --link-port "$((40000 + RANDOM % 5000))" --data-dir "$work/data" --screenshot "$work/panel.png" >"$work/out.txt" 2>&1
status=$?
[ "$status" -eq 0 ] || { cat "$work/out.txt"; echo "exit $status"; exit 1; }
address="$(sed -n 's/^pad: //p' "$work/out.txt" | tail -1)"
[[ "$address" =~ ^http://127\.0\.0\.1:[0-9]+/\?code=[A-Z2-9]{6}$ ]] || { cat "$work/out.txt"; echo "no pad: line with an address"; exit 1; }
read_back="$(zbarimg --raw -q "$work/panel.png" 2>/dev/null)"
echo "printed: $address"
echo "read:    $read_back"
[ "$read_back" = "$address" ] || { echo "the QR code does not hold the printed address"; exit 1; }
[ -z "$shot" ] || cp "$work/panel.png" "$shot"

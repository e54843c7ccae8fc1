#!/usr/bin/env bash
# Two copies of the game in two network namespaces on one bridge, all made here inside a
# network namespace of this test's own, so no datagram reaches any other network: the host
# advertises on 10.77.0.1, the controller finds it by broadcast on 10.77.0.255, joins, and
# drives player 1. Skipped (exit 77) where namespaces cannot be made.
#   link-netns.sh GAME_BINARY SCRIPT
set -uo pipefail
game="$1"
script="$2"
if ! unshare --net --mount --propagation private true 2>/dev/null || ! command -v ip >/dev/null; then
  echo "skipped: this test needs the rights to make network namespaces (unshare, ip netns)"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
exec unshare --net --mount --propagation private bash -s "$game" "$script" "$work" <<'INNER'
set -euo pipefail
game="$1"; script="$2"; work="$3"
mkdir -p /run/netns && mount -t tmpfs tmpfs /run/netns
if ! ip link add vxbr type bridge 2>/dev/null; then
  echo "skipped: no bridge can be made here"
  exit 77
fi
ip link set vxbr up
n=1
for ns in vxa vxb; do
  ip netns add "$ns"
  ip link add "$ns" type veth peer name "$ns-br"
  ip link set "$ns" netns "$ns"
  ip link set "$ns-br" master vxbr up
  ip -n "$ns" addr add "10.77.0.$n/24" broadcast 10.77.0.255 dev "$ns"
  ip -n "$ns" link set "$ns" up
  ip -n "$ns" link set lo up
  n=$((n + 1))
done
port=38457
ip netns exec vxa timeout 60 "$game" --headless --realtime --level-set 1 --level 1 --phones --frames 420 \
  --link-port "$port" --data-dir "$work/host" >"$work/host.out" 2>&1 &
host=$!
sleep 1
ip netns exec vxb timeout 60 "$game" --headless --realtime --scene BtController --frames 300 --input "$script" \
  --link-port "$port" --data-dir "$work/controller" >"$work/controller.out" 2>&1
wait "$host"
report="$(grep '^{' "$work/host.out" | tail -1)"
echo "host: $report"
grep -q 'responseStatus: Accepted' "$work/controller.out" || { echo "the controller was not accepted"; cat "$work/controller.out"; exit 1; }
python3 - "$report" <<'PY'
import json, sys
r = json.loads(sys.argv[1])["phones"]
assert r["p1_moved"] > 0.1, r
assert r["p1_fire_frames"] > 10, r
print("player 1 drove", r["p1_moved"], "units and fired for", r["p1_fire_frames"], "frames from the other namespace")
PY
INNER

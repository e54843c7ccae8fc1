#!/usr/bin/env bash
# Takes the pictures of the house ads into docs/screenshots/ (under Xvfb, 1280x720): the ad test
# harness with its log and banner, a rewarded video counting down, an interstitial, and the small
# plugin's banner carried from the harness into a level, where it sits in the margin beside the
# battlefield. The seeds are ones whose first requests fill.
# Usage: scripts/ads-screenshots.sh [build dir]
source "$(dirname "$0")/screenshot-helpers.sh"

# shot NAME FRAMES SCRIPT-LINES [options]
shot() {
  local name="$1" frames="$2" script="$3"
  shift 3
  printf '%b' "$script" >"$work/$name.txt"
  rm -rf "$work/data"
  capture "$name" 1280x720 "$frames" "$work/$name.txt" "$@"
}

# key FRAME NAME: a key pushed on that frame and let go on the next.
key() { printf '%s key down %s\\n%s key up %s\\n' "$1" "$2" "$(($1 + 1))" "$2"; }

# A video started and skipped, an interstitial shown and closed: the log has both.
shot ads-harness 110 "$(key 50 Enter)$(key 54 Escape)$(key 60 Down)$(key 64 Enter)$(key 70 Enter)" \
  --scene HarnessRunner --seed 2
shot ads-rewarded-video 150 "$(key 60 Enter)" --scene HarnessRunner --seed 1
shot ads-interstitial 100 "$(key 60 Down)$(key 62 Enter)" --scene HarnessRunner --seed 2

# The plugin's banner, then the scene number of the level set 1 loader typed into the harness and
# loaded; with nothing picked yet it opens the level picker, where Enter starts level 1 (a touch's
# y counts from the bottom of the window)
level="$( ("$bin" --headless --scene '?' --frames 1 2>&1 || true) | grep -o "'[^']*'" | tail -n +2 | tr -d "'" | grep -n -x 'Map 0 Loader4' | cut -d: -f1)"
script="$(key 50 Down)$(key 52 Down)$(key 54 Down)$(key 56 Enter)"
script="${script}100 touch 0 down 100 103\n101 touch 0 up\n110 text \"$((level - 1))\"\n$(key 120 Enter)$(key 150 Enter)"
shot ads-banner-level 420 "$script" --scene HarnessRunner --seed 5

#!/usr/bin/env bash
# Takes the menu screens' pictures into docs/screenshots/ (under Xvfb): each screen and panel
# at 1280x720, the main menu and the level picker also at 1920x1080 and in a 4:3 window, and
# the TV menu. Keys lead to the panels as a player's would. Usage: scripts/menu-screenshots.sh [build dir]
source "$(dirname "$0")/screenshot-helpers.sh"

# shot NAME WxH "KEYS..." [options]: presses each key (a frame down, a frame up, 4 frames apart),
# after the script lines in $PRELUDE (gamepads plugged in, say); $FRAMES overrides the frame count.
shot() {
  local name="$1" size="$2" keys="$3"
  shift 3
  local frame=5
  printf '%b' "${PRELUDE:-}" >"$work/$name.txt"
  for k in $keys; do
    echo "$frame key down $k" >>"$work/$name.txt"
    echo "$((frame + 1)) key up $k" >>"$work/$name.txt"
    frame=$((frame + 4))
  done
  rm -rf "$work/data"
  capture "$name" "$size" "${FRAMES:-$((frame + 20))}" "$work/$name.txt" "$@"
}

shot menu 1280x720 ""
shot menu-1920x1080 1920x1080 ""
shot menu-4x3 1024x768 ""
shot menu-options 1280x720 "Down Down Enter"
shot menu-options-info 1280x720 "Down Down Enter Down Enter"
shot menu-volume 1280x720 "Down Down Enter Enter"
shot options 1280x720 "Down Down Enter Down Down Enter"
shot options-key-refused 1280x720 "Down Down Enter Down Down Enter Down Down Down Down Enter G"
shot menu-leaderboards 1280x720 "Down Down Enter Down Down Down Enter"
shot menu-contact 1280x720 "Down Down Down Down Down Enter"
shot menu-gamepads-none 1280x720 "Down Down Down Enter"
PRELUDE='1 joy 1 connect "Wired Pad"\n1 joy 2 connect "Wired Pad"\n1 joy 3 connect "Arcade Stick"\n' \
  shot menu-gamepads 1280x720 "Down Down Down Enter Enter Down Enter"
shot menu-back-once 1280x720 "Escape"
shot menu-tv 1280x720 "" --tv
shot menu-tv-pairing 1280x720 "Enter" --tv
shot level-set-pick 1280x720 "Enter"
shot level-pick 1280x720 "Enter Down Enter"
shot level-pick-1920x1080 1920x1080 "Enter Down Enter"
shot level-pick-4x3 1024x768 "Enter Down Enter"
shot level-pick-page-2 1280x720 "Enter Down Enter Right Right Right Right Right Enter"
shot level-pick-back-once 1280x720 "Enter Down Enter Escape"
FRAMES=60 PRELUDE='40 key down Escape\n41 key up Escape\n' shot level-paused 1280x720 "" --level-set 1 --level 1

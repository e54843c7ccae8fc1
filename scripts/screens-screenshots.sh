#!/usr/bin/env bash
# Takes the pictures of the in-level and game-over screens into docs/screenshots/ (under Xvfb,
# 1280x720): the first level's controls hint, the pause panel, the continue panel, "GameOver"
# after a won, a lost and the last level of a set, and the sound test screen. A game-over picture
# starts from a store seeded with the outcome the level would have written.
# Usage: scripts/screens-screenshots.sh [build dir]
source "$(dirname "$0")/screenshot-helpers.sh"

# seed KEY=VALUE...: a fresh data folder whose store holds these ints (text when not a number).
seed() {
  rm -rf "$work/data"
  "$bin" --headless --data-dir "$work/data" --scene Menu --frames 2 >/dev/null 2>&1
  python3 - "$work/data/store.sqlite" "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for pair in sys.argv[2:]:
    key, value = pair.split("=", 1)
    kind, v = (0, int(value)) if value.lstrip("-").isdigit() else (2, value)
    db.execute("INSERT INTO entries (key, kind, value) VALUES (?, ?, ?) "
               "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value", (key, kind, v))
db.commit()
PY
}

# shot NAME FRAMES SCRIPT-LINES [options]
shot() {
  local name="$1" frames="$2" script="$3"
  shift 3
  printf '%b' "$script" >"$work/$name.txt"
  capture "$name" 1280x720 "$frames" "$work/$name.txt" "$@"
}

seed isGameSuccess=TRUE "level picked=7" num_levels=50 score=1700 level_set_current=1 "num of bot 1=4" "num of bot 2=2" "num of bot 3=1" "num of bot 4=1"
shot game-over-won 160 "" --scene GameOver
seed isGameSuccess=FALSE "level picked=12" num_levels=50 score=0 level_set_current=1 "num of bot 1=2" "num of bot 2=1"
shot game-over-lost 160 "" --scene GameOver
seed isGameSuccess=TRUE "level picked=50" num_levels=50 score=300 level_set_current=1 "num of bot 1=1"
shot game-over-complete-result 160 "" --scene GameOver
shot game-over-complete 170 "160 key down Enter\n161 key up Enter\n" --scene GameOver
seed
shot controls-hint 60 "" --level-set 1 --level 1
shot controls-hint-two-players-pad 60 "1 joy 1 connect \"Couch Pad\"\n" --level-set 1 --level 1 --players 2
shot level-paused 60 "40 key down Escape\n41 key up Escape\n" --level-set 1 --level 1
# The last life gone, player 1 drives to the base and shoots it: the continue is offered.
seed player_lives=0 player_alive=1 coins=120 level_set_current=1 "level picked=1"
script="5 key down Enter\n6 key up Enter\n60 key down Right\n84 key up Right\n88 key down Down\n90 key up Down\n"
for f in $(seq 99 12 900); do script="$script$f key down L\n$((f + 2)) key up L\n"; done
shot level-continue 1000 "$script" --scene LevelPick
# The sound test: a click on the clip field, "1" typed, Enter.
seed
shot sound-test 60 "10 touch 0 down 960 120\n11 touch 0 up\n20 text \"1\"\n30 key down Enter\n31 key up Enter\n" --scene SoundTest

#!/usr/bin/env bash
# Takes the pictures of the game services' screens into docs/screenshots/ (under Xvfb, 1280x720):
# the leaderboard with several players' scores and the achievements, both opened from the main
# menu's leaderboards panel by keys. The other players' scores are put into services.sqlite as
# other devices' profiles would leave them.
# Usage: scripts/services-screenshots.sh [build dir]
source "$(dirname "$0")/screenshot-helpers.sh"

# A menu start signs in and makes the profile and the boards; then the rivals join.
rm -rf "$work/data"
"$bin" --headless --data-dir "$work/data" --scene Menu --frames 2 >/dev/null 2>&1
python3 - "$work/data/services.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
me = db.execute("SELECT player_id FROM local_profile").fetchone()[0]
board = db.execute("SELECT id FROM boards WHERE title = '1 Player'").fetchone()[0]
day = 86400000
earlier = 30 * day  # the rivals set theirs before this run
rivals = [("a1", "Marta K.", 9800, 1798500000000), ("b2", "tankgirl", 7450, 1798600000000 + day),
          ("c3", "Ossi", 6100, 1798700000000 + 2 * day), ("d4", "<b>Rook</b>", 3900, 1798800000000),
          ("e5", "Lefty", 2300, 1798900000000), ("f6", "Zed", 1200, 1799000000000)]
for pid, name, score, t in rivals:
    db.execute("INSERT INTO players (id, name) VALUES (?, ?)", (pid, name))
    db.execute("INSERT INTO scores (board, player_id, score, time_ms) VALUES (?, ?, ?, ?)", (board, pid, score, t - earlier))
db.execute("INSERT INTO scores (board, player_id, score, time_ms) VALUES (?, ?, ?, ?)", (board, me, 4700, 1799100000000 - earlier))
ach = db.execute("SELECT id FROM achievements").fetchone()[0]
db.execute("INSERT INTO progress (achievement, player_id, percent, unlocked_ms) VALUES (?, ?, 100, ?)",
           (ach, me, 1799100000000 - earlier))
db.commit()
PY

# press F KEY: KEY pushed at frame F and let go at the next.
press() { printf '%s key down %s\n%s key up %s\n' "$1" "$2" "$(($1 + 1))" "$2"; }

# To the leaderboards panel: the options button, then its leaderboards button.
panel() { press 5 Down; press 8 Down; press 11 Enter; press 16 Down; press 19 Down; press 22 Down; press 25 Enter; }
{ panel; press 31 Enter; } >"$work/board.txt"
capture leaderboard 1280x720 44 "$work/board.txt" --scene Menu
{ panel; press 29 Down; press 32 Down; press 35 Down; press 38 Down; press 43 Enter; } >"$work/achievements.txt"
capture achievements 1280x720 56 "$work/achievements.txt" --scene Menu

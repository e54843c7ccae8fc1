"""The difficulty curve of the shipped levels, from the autopilot's games.

Reads the JSON summaries of headless autopilot games (one a line, as `varnox2d --headless
--input autopilot` prints them) and writes
  - a chart of the frames to win by level (PNG): one bar a level, the median frames of the
    one-player wins, a dot for the two-player median; the bar's colour says how often the
    level was won (green always, amber sometimes, red never: the red ones stand at the top);
  - the same as a Markdown table, with the wins of each level.

    python3 tools/proof/frames_to_win.py RESULTS.jsonl --png docs/frames-to-win.png --table docs/frames-to-win.md

Python 3 standard library only; the same results give the same bytes.
"""
import argparse
import json
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from png import write_png  # noqa: E402

# 3 x 5 pixel letters, enough for the chart's words and numbers.
GLYPHS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111", "A": "010101111101101", "B": "110101110101110",
    "C": "011100100100011", "D": "110101101101110", "E": "111100110100111", "F": "111100110100100",
    "G": "011100101101011", "H": "101101111101101", "I": "111010010010111", "K": "101101110101101",
    "L": "100100100100111", "M": "101111111101101", "N": "110101101101101", "O": "010101101101010",
    "P": "110101110100100", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101", "Y": "101101010010010",
    " ": "000000000000000", "-": "000000111000000", "%": "101001010100101", ",": "000000000010100",
    ".": "000000000000010", ":": "000010000010000", "(": "010100100100010", ")": "010001001001010",
    "/": "001001010100100",
}

BACK = (24, 26, 30, 255)
GRID = (56, 60, 68, 255)
AXIS = (150, 155, 165, 255)
TEXT = (220, 222, 228, 255)
ALWAYS = (92, 184, 92, 255)
SOMETIMES = (230, 160, 40, 255)
NEVER = (210, 60, 50, 255)
TWO = (120, 170, 240, 255)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.p = [BACK] * (w * h)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            row = y * self.w
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                self.p[row + x] = c

    def text(self, x, y, s, c=TEXT, scale=2):
        for ch in s.upper():
            g = GLYPHS.get(ch, GLYPHS[" "])
            for i, bit in enumerate(g):
                if bit == "1":
                    gx, gy = x + (i % 3) * scale, y + (i // 3) * scale
                    self.rect(gx, gy, gx + scale - 1, gy + scale - 1, c)
            x += 4 * scale

    def text_width(self, s, scale=2):
        return len(s) * 4 * scale - scale


def load(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("{"):
                rows.append(json.loads(line))
    return rows


def levels_of(rows):
    """(set, level) -> {players: [frames of each game, None when not won]}"""
    out = {}
    for r in rows:
        key = (r["level_set"], r["level"])
        out.setdefault(key, {}).setdefault(r["players"], []).append(r["frames"] if r["outcome"] == "won" else None)
    return dict(sorted(out.items()))


def median_won(games):
    won = [f for f in games if f is not None]
    return int(statistics.median(won)) if won else None


def nice_top(value):
    step = 1000
    return max(step, ((value + step - 1) // step) * step)


def draw(levels, path):
    keys = list(levels)
    bar, gap, set_gap = 12, 4, 24
    left, right, top, bottom = 70, 20, 60, 60
    sets = sorted({k[0] for k in keys})
    width = left + right + len(keys) * (bar + gap) + set_gap * (len(sets) - 1)
    all_frames = [median_won(g) for games in levels.values() for g in games.values()]
    peak = max([f for f in all_frames if f is not None] or [1000])
    ymax = nice_top(peak)
    plot_h = 300
    height = top + plot_h + bottom
    c = Canvas(width, height)

    def y_of(frames):
        return top + plot_h - int(plot_h * min(frames, ymax) / ymax)

    step = 1000 if ymax <= 10000 else 2000
    for f in range(0, ymax + 1, step):
        y = y_of(f)
        c.rect(left, y, width - right, y, GRID)
        label = str(f)
        c.text(left - 8 - c.text_width(label), y - 4, label, AXIS)
    c.rect(left, top, left, top + plot_h, AXIS)
    c.rect(left, top + plot_h, width - right, top + plot_h, AXIS)
    c.text(left, 14, "FRAMES TO WIN BY LEVEL (30 A SECOND), AUTOPILOT", TEXT)
    legend_y = 34
    x = left
    for colour, words in ((ALWAYS, "WON EVERY GAME"), (SOMETIMES, "WON SOME"), (NEVER, "NEVER WON"),
                          (TWO, "TWO PLAYERS")):
        c.rect(x, legend_y, x + 9, legend_y + 9, colour)
        c.text(x + 14, legend_y + 1, words, AXIS)
        x += 14 + c.text_width(words) + 24

    x = left + gap
    current = None
    for key in keys:
        if current is not None and key[0] != current:
            x += set_gap
        if key[0] != current:
            c.text(x, top + plot_h + 38, "LEVEL SET %d" % key[0], AXIS)
            current = key[0]
        games = levels[key]
        one = games.get(1, [])
        everything = [f for g in games.values() for f in g]
        won = sum(f is not None for f in everything)
        colour = ALWAYS if won == len(everything) else SOMETIMES if won else NEVER
        m = median_won(one)
        if m is None:
            m = median_won(everything)
        if m is None:
            c.rect(x, top, x + bar - 1, top + plot_h - 1, NEVER)
        else:
            c.rect(x, y_of(m), x + bar - 1, top + plot_h - 1, colour)
        two = median_won(games.get(2, []))
        if two is not None:
            y = y_of(two)
            c.rect(x + 3, y - 2, x + bar - 4, y + 2, TWO)
        if key[1] % 5 == 0 or key[1] == 1:
            label = str(key[1])
            c.text(x + bar // 2 - c.text_width(label, 1) // 2, top + plot_h + 8, label, AXIS, 1)
        x += bar + gap
    write_png(path, width, height, c.p)


def table(levels, path):
    lines = ["# Frames to win by level", "",
             "The autopilot's games of every shipped level (written by `tools/proof/frames_to_win.py`",
             "from the CI step `scripts/ci-autopilot.sh`). Frames are 1/30 s; the medians are of the",
             "games won.", "",
             "| level set | level | one player: won | median frames | two players: won | median frames |",
             "| --- | --- | --- | --- | --- | --- |"]
    for (s, l), games in levels.items():
        cells = []
        for players in (1, 2):
            g = games.get(players, [])
            won = sum(f is not None for f in g)
            m = median_won(g)
            cells += ["%d of %d" % (won, len(g)) if g else "-", str(m) if m is not None else "-"]
        lines.append("| %d | %d | %s |" % (s, l, " | ".join(cells)))
    one = [f for games in levels.values() for f in games.get(1, [])]
    if one:
        lines += ["", "One player: %d of %d (level, seed) pairs won, %.1f %%." %
                  (sum(f is not None for f in one), len(one), 100.0 * sum(f is not None for f in one) / len(one))]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("results", help="JSON summaries, one a line")
    ap.add_argument("--png", help="where to write the chart")
    ap.add_argument("--table", help="where to write the Markdown table")
    args = ap.parse_args()
    levels = levels_of(load(args.results))
    if not levels:
        print("frames_to_win: no games in %s" % args.results, file=sys.stderr)
        return 1
    if args.png:
        draw(levels, args.png)
    if args.table:
        table(levels, args.table)
    return 0


if __name__ == "__main__":
    sys.exit(main())

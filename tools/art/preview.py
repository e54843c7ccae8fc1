#!/usr/bin/env python3
"""Contact sheet of every sprite in assets/sprites/sprites.json, scaled 3x.

    python3 tools/art/preview.py [out.png]      (default /tmp/sheet.png)

Each sprite shows all its frames left to right on a dark checkerboard, with
its name underneath. A small mock battlefield at the bottom shows tiles, tanks
and effects together, the way they meet in a level. Not a build step: the
output is for looking at, never committed.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, HERE)
from png import read_png, write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
SCALE = 3
SHEET_W = 1500

# 3x5 label font
FONT = {
    "a": "010101111101101", "b": "110101110101110", "c": "011100100100011", "d": "110101101101110",
    "e": "111100110100111", "f": "111100110100100", "g": "011100101101011", "h": "101101111101101",
    "i": "111010010010111", "j": "001001001101010", "k": "101101110101101", "l": "100100100100111",
    "m": "101111111101101", "n": "110101101101101", "o": "010101101101010", "p": "110101110100100",
    "q": "010101101110011", "r": "110101110101101", "s": "011100010001110", "t": "111010010010010",
    "u": "101101101101111", "v": "101101101101010", "w": "101101111111101", "x": "101101010101101",
    "y": "101101010010010", "z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100111101111", "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    "_": "000000000000111", " ": "000000000000000", "x*": "000101010101000", "(": "010100100100010",
    ")": "010001001001010", "f/": "000000000000000",
}


class Sheet:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.p = [(0, 0, 0, 255)] * (w * h)

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h and c[3]:
            d = self.p[y * self.w + x]
            a = c[3] / 255.0
            self.p[y * self.w + x] = (int(c[0] * a + d[0] * (1 - a)), int(c[1] * a + d[1] * (1 - a)),
                                      int(c[2] * a + d[2] * (1 - a)), 255)

    def rect(self, x0, y0, w, h, c):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.put(x, y, c)

    def checker(self, x0, y0, w, h, cell=6):
        for y in range(h):
            for x in range(w):
                on = ((x // cell) + (y // cell)) % 2
                self.put(x0 + x, y0 + y, (46, 46, 52, 255) if on else (30, 30, 34, 255))

    def text(self, x0, y0, s, c=(220, 220, 200, 255), k=2):
        for i, ch in enumerate(s.lower()):
            g = FONT.get(ch, FONT[" "])
            for j, bit in enumerate(g):
                if bit == "1":
                    self.rect(x0 + i * 4 * k + (j % 3) * k, y0 + (j // 3) * k, k, k, c)

    def blit(self, img, x0, y0, scale=1, tint=None):
        w, h, px = img
        for y in range(h * scale):
            for x in range(w * scale):
                c = px[(y // scale) * w + (x // scale)]
                if tint:
                    c = (min(255, int(c[0] * tint[0])), min(255, int(c[1] * tint[1])),
                         min(255, int(c[2] * tint[2])), c[3])
                self.put(x0 + x, y0 + y, c)


def frame(img, i, fw, fh):
    w, h, px = img
    out = []
    for y in range(fh):
        out.extend(px[y * w + i * fw: y * w + i * fw + fw])
    return (fw, fh, out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/sheet.png"
    with open(os.path.join(SPRITES, "sprites.json")) as f:
        man = json.load(f)
    entries = man["sprites"]
    images = {}
    for name, e in entries.items():
        images[name] = read_png(os.path.join(SPRITES, e["file"]))

    # flow layout
    placed, x, y, row_h = [], 8, 8, 0
    for name, e in entries.items():
        fw, fh, n = e["w"], e["h"], e["frames"]
        bw = max(n * (fw * SCALE + 4), len(name) * 8 + 4)
        bh = fh * SCALE + 18
        if x + bw > SHEET_W - 8:
            x, y, row_h = 8, y + row_h + 10, 0
        placed.append((name, x, y))
        x += bw + 14
        row_h = max(row_h, bh)
    mock_y = y + row_h + 20
    mock_cells_w, mock_cells_h = 26, 12
    total_h = mock_y + mock_cells_h * 16 * SCALE + 40
    sheet = Sheet(SHEET_W, total_h)
    sheet.rect(0, 0, SHEET_W, total_h, (16, 16, 20, 255))

    for name, x, y in placed:
        e = entries[name]
        fw, fh = e["w"], e["h"]
        for i in range(e["frames"]):
            fx = x + i * (fw * SCALE + 4)
            sheet.checker(fx, y, fw * SCALE, fh * SCALE)
            sheet.blit(frame(images[name], i, fw, fh), fx, y, SCALE)
        sheet.text(x, y + fh * SCALE + 4, name)

    # mock battlefield: 16 px cells, everything at 3x
    def spr(name, i=0):
        e = entries[name]
        return frame(images[name], i, e["w"], e["h"])

    ox, oy = 8, mock_y
    sheet.rect(ox, oy, mock_cells_w * 16 * SCALE, mock_cells_h * 16 * SCALE, (0, 0, 0, 255))
    layout = [
        "..........................",
        "..BB..RR....~~~~..BBBB....",
        "..BB..RR....~~~~..BBBB....",
        "........FFFF..........RR..",
        "..BBBB..FFFF..BB......RR..",
        "..BBBB........BB..FFFF....",
        "..............BB..FFFF....",
        "....RRRR..BBBB............",
        "..............bbbbbb......",
        "..............b....b......",
        "..............b....b......",
        "..........................",
    ]
    tiles = {"B": "brick", "R": "rock", "~": "water", "F": "forest", "b": "brick_quarter"}
    for cy, row in enumerate(layout):
        for cx, ch in enumerate(row):
            if ch in "BR~":
                sheet.blit(spr(tiles[ch], (cx + cy) % entries[tiles[ch]]["frames"]),
                           ox + cx * 16 * SCALE, oy + cy * 16 * SCALE, SCALE)
    # base wall made of quarter bricks around the base
    for cy, row in enumerate(layout):
        for cx, ch in enumerate(row):
            if ch == "b":
                for qy in range(2):
                    for qx in range(2):
                        sheet.blit(spr("brick_quarter"), ox + (cx * 16 + qx * 8) * SCALE,
                                   oy + (cy * 16 + qy * 8) * SCALE, SCALE)
    sheet.blit(spr("base"), ox + 15 * 48, oy + 9 * 48, SCALE)
    sheet.blit(spr("base_destroyed"), ox + 22 * 48, oy + 9 * 48, SCALE)
    sheet.blit(spr("player_l1"), ox + 10 * 48, oy + 9 * 48, SCALE)
    sheet.blit(spr("player_l4"), ox + 6 * 48, oy + 9 * 48, SCALE, tint=(0.2, 2.0, 1.0))
    sheet.blit(spr("player_l3"), ox + 2 * 48, oy + 9 * 48, SCALE)
    sheet.blit(spr("shield", 0), ox + 2 * 48, oy + 9 * 48, SCALE)
    sheet.blit(spr("enemy1"), ox + 0 * 48, oy + 0 * 48, SCALE)
    sheet.blit(spr("enemy2"), ox + 4 * 48, oy + 3 * 48, SCALE)
    sheet.blit(spr("enemy3_flash"), ox + 10 * 48, oy + 5 * 48, SCALE)
    sheet.blit(spr("enemy4_armour4"), ox + 20 * 48, oy + 0 * 48, SCALE)
    sheet.blit(spr("enemy4_armour2"), ox + 24 * 48, oy + 5 * 48, SCALE)
    sheet.blit(spr("spawn", 2), ox + 12 * 48, oy + 0 * 48, SCALE)
    sheet.blit(spr("shell_player"), ox + int(10.5 * 48), oy + 7 * 48 + 24, SCALE)
    sheet.blit(spr("shell_enemy"), ox + int(0.75 * 48), oy + 2 * 48 + 12, SCALE)
    sheet.blit(spr("impact", 1), ox + 6 * 48, oy + 7 * 48, SCALE)
    sheet.blit(spr("explosion", 2), ox + 16 * 48, oy + 2 * 48, SCALE)
    sheet.blit(spr("item_clock"), ox + 22 * 48, oy + 3 * 48, SCALE)
    sheet.blit(spr("item_upgrade"), ox + 6 * 48, oy + 5 * 48, SCALE)
    # forest goes over the tanks
    for cy, row in enumerate(layout):
        for cx, ch in enumerate(row):
            if ch == "F":
                sheet.blit(spr("forest"), ox + cx * 16 * SCALE, oy + cy * 16 * SCALE, SCALE)
    sheet.blit(spr("enemy1"), ox + 8 * 48, oy + 3 * 48, SCALE)  # under the forest? drawn after: check
    for cy, row in enumerate(layout):
        for cx, ch in enumerate(row):
            if ch == "F" and 3 <= cy <= 4 and 8 <= cx <= 11:
                sheet.blit(spr("forest"), ox + cx * 16 * SCALE, oy + cy * 16 * SCALE, SCALE)

    pixels = sheet.p
    write_png(out, SHEET_W, total_h, pixels)
    print("wrote", out, SHEET_W, "x", total_h)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Varnox 2D application icons.

    python3 tools/art/gen_icons.py

Builds the desktop icon from the game's own sprites (a player tank on a brick field behind a
dark frame) and writes it in the usual hicolor sizes to packaging/icons/NxN/varnox2d.png.
Deterministic like the sprite generator: the same bytes on every run.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, HERE)
from canvas import Img, rgb  # noqa: E402
from png import read_png, write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
OUT = os.path.join(ROOT, "packaging", "icons")
SIZES = (16, 32, 48, 64, 128, 256)
BASE = 32  # the icon is drawn at 32 px and scaled by whole pixels (16 px halves it)


def sprite_frame(name, size):
    """The first frame of a sprite sheet, size x size from its top left."""
    w, _, pixels = read_png(os.path.join(SPRITES, name + ".png"))
    img = Img(size, size)
    for y in range(size):
        for x in range(size):
            img.set(x, y, pixels[y * w + x])
    return img


def icon():
    img = Img(BASE, BASE)
    brick = sprite_frame("brick", 16)
    for y in range(BASE):
        for x in range(BASE):
            img.set(x, y, brick.get(x % 16, y % 16))
    # darken the field so the tank reads, and frame it
    for i, c in enumerate(img.p):
        img.p[i] = (c[0] * 2 // 5, c[1] * 2 // 5, c[2] * 2 // 5, 255)
    frame = rgb("#1b1d22")
    for k in range(BASE):
        for x, y in ((k, 0), (k, BASE - 1), (0, k), (BASE - 1, k)):
            img.set(x, y, frame)
    tank = sprite_frame("player_l1", 32)
    for y in range(BASE):
        for x in range(BASE):
            img.put(x, y, tank.get(x, y))
    # round the corners
    for x, y in ((0, 0), (BASE - 1, 0), (0, BASE - 1), (BASE - 1, BASE - 1)):
        img.set(x, y, (0, 0, 0, 0))
    return img


def scaled(img, size):
    out = Img(size, size)
    for y in range(size):
        for x in range(size):
            out.set(x, y, img.get(x * img.w // size, y * img.h // size))
    return out


def main():
    art = icon()
    for size in SIZES:
        folder = os.path.join(OUT, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        img = scaled(art, size)
        write_png(os.path.join(folder, "varnox2d.png"), size, size, img.p)
    print("gen_icons: wrote %s sizes to %s" % (", ".join(map(str, SIZES)), OUT))


if __name__ == "__main__":
    main()

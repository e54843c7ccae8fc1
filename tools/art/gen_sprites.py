#!/usr/bin/env python3
"""Varnox 2D sprite generator.

    python3 tools/art/gen_sprites.py

Draws every sprite of the game from code and writes assets/sprites/*.png plus
the manifest assets/sprites/sprites.json. Deterministic: no clocks, no
platform random, the same PNG bytes on every run.

Scale: one map cell is 16x16 px = 0.24 world units (66.6667 px per unit); a
tank is 2x2 cells = 32x32 px. Every sprite is drawn facing up; the engine
turns and mirrors it for the other facings. Animated sprites are horizontal
strips of equal frames.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, HERE)
from canvas import CLEAR, Img, Ramp, ball, box, hash01, mix, rgb, value_noise, with_alpha  # noqa: E402
from png import write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "sprites")
PIXELS_PER_UNIT = 66.6667

# --- palette ---------------------------------------------------------------
# Player tanks are a pale, slightly warm yellow: player 2 is the same sprite
# multiplied by a strong green tint, and light colours take a tint best.
PLAYER = Ramp("#3a2a08", "#a8801e", "#e2bc4a", "#f6dc86", "#fff8d2")
PLAYER_TREAD = Ramp("#1c1a18", "#4a4640", "#6c665e", "#8e877c", "#b4ac9e")
GUN = Ramp("#241c0c", "#6c5a3a", "#a89470", "#d4c4a0", "#f4ecd8")
# Enemies are cold steel; the flashing look (the tank carrying an item) is red.
STEEL = Ramp("#0e121a", "#4a5868", "#7a8a9a", "#aab8c6", "#dce6ee")
ENEMY_TREAD = Ramp("#0c0c10", "#303238", "#4a4e56", "#686c76", "#8c909a")
ENEMY_GUN = Ramp("#0c1016", "#3a4452", "#66727e", "#96a2ac", "#c8d0d8")
FLASH = Ramp("#3a0808", "#a41c20", "#de3e3a", "#f8887a", "#ffd2c6")
FLASH_GUN = Ramp("#300606", "#8a1818", "#c43834", "#ec7a6e", "#ffc4b8")
# Heavy tank armour: one colour per hits left (4 violet, 3 magenta, 2 teal, 1 steel).
ARMOUR = {
    4: Ramp("#160a26", "#482a80", "#7048b4", "#9e7ad8", "#d6c4f4"),
    3: Ramp("#2a0620", "#82205a", "#b64088", "#dc78b4", "#f8c2e2"),
    2: Ramp("#06202a", "#1a5e6e", "#2a92a2", "#60c0c8", "#baecec"),
    1: STEEL,
}

BRICK = Ramp("#2a0c06", "#7c2a14", "#b4482a", "#d87452", "#f0a684")
MORTAR = rgb("#3c3430")
ROCK = Ramp("#14161c", "#565c68", "#8a919e", "#b8bec8", "#eef2f6")
LEAF = Ramp("#0a1e0c", "#1c4a20", "#2e7030", "#4e9a40", "#8cc860")
WATER = Ramp("#061430", "#12306c", "#1c4c9c", "#3a78c8", "#a8d8f8")
STONE = Ramp("#2a2418", "#6e6450", "#a69a80", "#cfc4a8", "#f2ead6")
BANNER = Ramp("#0a1030", "#1c2e80", "#2e4cb8", "#5a7ce0", "#a8c0f8")
GOLD = Ramp("#3a2400", "#a86a00", "#e8a810", "#ffd84a", "#fff6b0")
UI = Ramp("#0a0e18", "#1e2a40", "#2e3e5c", "#4a5e84", "#8ea4c8")

WHITE = rgb("#ffffff")
BLACK = rgb("#000000")


# --- helpers ---------------------------------------------------------------

def mirror_merge(img):
    """Copy the left half onto the right half (sprites are left/right symmetric)."""
    for y in range(img.h):
        for x in range(img.w // 2):
            img.set(img.w - 1 - x, y, img.get(x, y))


def sym_box(img, x0, y0, x1, y1, R, corner=1):
    """Two boxes mirrored about the sprite's vertical centre line."""
    box(img, x0, y0, x1, y1, R, corner)
    box(img, img.w - 1 - x1, y0, img.w - 1 - x0, y1, R, corner)


def sym_set(img, x, y, c):
    img.set(x, y, c)
    img.set(img.w - 1 - x, y, c)


def strip(frames):
    """Lay frames out left to right in one image."""
    fw, fh = frames[0].w, frames[0].h
    out = Img(fw * len(frames), fh)
    for i, f in enumerate(frames):
        for y in range(fh):
            for x in range(fw):
                out.p[y * out.w + i * fw + x] = f.p[y * fw + x]
    return out


# --- tanks -----------------------------------------------------------------

def tread(img, x0, y0, x1, y1, T, frame):
    """One track seen from above: ribbed belt whose ribs shift by half a
    period between the two frames, so alternating them reads as rolling."""
    box(img, x0, y0, x1, y1, T, corner=2)
    period = 4
    for y in range(y0 + 1, y1):
        ph = (y - y0 + frame * 2) % period
        for x in range(x0 + 1, x1):
            if img.get(x, y) == T.o:
                continue
            if ph == 0:
                c = T.o
            elif ph == 1:
                c = T.l
            else:
                c = T.m
            if x == x0 + 1 and c != T.o:
                c = T.l if c == T.m else T.h
            if x == x1 - 1 and c != T.o:
                c = T.d
            img.set(x, y, c)
    # centre guide teeth
    if x1 - x0 >= 6:
        gx = (x0 + x1) // 2
        for y in range(y0 + 2, y1 - 1):
            if (y - y0 + frame * 2) % period == 2:
                img.set(gx, y, T.d)


def barrel(img, cx2, y0, y1, width, R, muzzle=0):
    """A gun barrel from y0 (tip) to y1, centred on cx2/2 (cx2 = 2 * centre)."""
    x0 = (cx2 - width) // 2
    x1 = x0 + width - 1
    box(img, x0, y0 + (2 if muzzle else 0), x1, y1, R, corner=0)
    if muzzle:
        box(img, x0 - 1, y0, x1 + 1, y0 + 3, R, corner=0)
    # bore at the tip
    for x in range(x0 + 1, x1):
        img.set(x, y0 + 1, R.o if width > 3 else R.d)


def hatch(img, cx, cy, r, R):
    img.disc(cx, cy, r, R.o)
    img.disc(cx - 0.3, cy - 0.3, max(r - 1.0, 0.6), R.d)
    img.set(int(cx - 0.5), int(cy - 0.5), R.m)


def rivets(img, pts, R):
    for x, y in pts:
        img.set(x, y, R.h)
        img.set(x + 1, y + 1, R.d)


def grille(img, x0, x1, ys, R):
    for y in ys:
        img.hline(x0, x1, y, R.o)
        img.hline(x0, x1, y + 1, R.l)


def darken(c):
    return (int(c[0] * 0.55), int(c[1] * 0.55), int(c[2] * 0.62), c[3])


def shadowed(base, top):
    """Put the top layer (turret and gun) on the base with a one pixel shadow
    falling down-right onto the hull, so the turret stands off the body."""
    for y in range(top.h):
        for x in range(top.w):
            if not top.opaque(x, y):
                continue
            sx, sy = x + 1, y + 1
            if not top.opaque(sx, sy) and base.opaque(sx, sy):
                base.set(sx, sy, darken(base.get(sx, sy)))
    base.blit(top, 0, 0)


def cupola(img, x, y, R):
    """A small raised hatch: lit rim, no black ring (a dark ring reads as an eye)."""
    img.set(x + 1, y, R.l)
    img.set(x + 2, y, R.l)
    img.set(x, y + 1, R.l)
    img.set(x + 1, y + 1, R.h)
    img.set(x + 2, y + 1, R.m)
    img.set(x + 3, y + 1, R.d)
    img.set(x, y + 2, R.l)
    img.set(x + 1, y + 2, R.m)
    img.set(x + 2, y + 2, R.m)
    img.set(x + 3, y + 2, R.d)
    img.set(x + 1, y + 3, R.d)
    img.set(x + 2, y + 3, R.d)


def sym_tread(img, x0, y0, x1, y1, T, frame):
    tread(img, x0, y0, x1, y1, T, frame)
    tread(img, 31 - x1, y0, 31 - x0, y1, T, frame)


def lift(R):
    """The same material one half-step lighter: turrets stand out from hulls."""
    def hx(c):
        return "#%02x%02x%02x" % c[:3]
    return Ramp(hx(R.o), hx(mix(R.d, R.m, 0.5)), hx(mix(R.m, R.l, 0.5)), hx(mix(R.l, R.h, 0.5)), hx(R.h))


def player_tank(level, frame):
    B, T, G = PLAYER, PLAYER_TREAD, GUN
    U = lift(B)
    img, top = Img(32, 32), Img(32, 32)
    if level == 1:
        # light tank: slim tracks, small dome, short gun
        sym_tread(img, 4, 6, 9, 27, T, frame)
        box(img, 9, 8, 22, 25, B, corner=1)
        grille(img, 12, 19, (21, 23), B)
        sym_set(img, 10, 9, B.h)
        barrel(top, 32, 3, 13, 4, G)
        ball(top, 16, 16.5, 5.5, U)
        cupola(top, 16, 16, U)
    elif level == 2:
        # medium: fenders, bigger dome, long gun with a muzzle brake
        sym_tread(img, 3, 5, 9, 28, T, frame)
        box(img, 9, 6, 22, 26, B, corner=1)
        img.hline(10, 21, 9, B.d)
        img.hline(10, 21, 10, B.l)
        sym_box(img, 2, 4, 9, 7, B, corner=1)
        sym_box(img, 2, 26, 9, 29, B, corner=1)
        grille(img, 12, 19, (22, 24), B)
        barrel(top, 32, 1, 12, 4, G, muzzle=1)
        ball(top, 16, 16.5, 6.5, U)
        box(top, 13, 9, 18, 12, U, corner=1)
        cupola(top, 17, 16, U)
        top.set(12, 18, B.o)
    elif level == 3:
        # heavy: side skirts, angular turret with a rear bustle, thick gun
        sym_tread(img, 2, 4, 9, 29, T, frame)
        box(img, 9, 5, 22, 27, B, corner=1)
        sym_box(img, 1, 9, 5, 24, B, corner=1)
        rivets(img, [(2, 11), (2, 16), (2, 21), (28, 11), (28, 16), (28, 21)], B)
        sym_box(img, 1, 3, 9, 6, B, corner=1)
        grille(img, 12, 19, (24, 26), B)
        barrel(top, 32, 0, 11, 6, G, muzzle=1)
        box(top, 11, 20, 20, 24, U, corner=1)
        box(top, 9, 9, 22, 22, U, corner=3)
        box(top, 12, 7, 19, 10, U, corner=1)
        cupola(top, 16, 14, U)
        top.set(12, 18, U.o)
        top.set(13, 18, U.d)
    else:
        # assault: armour wedge, riveted skirts, broad turret, twin guns
        sym_tread(img, 1, 3, 9, 30, T, frame)
        box(img, 8, 4, 23, 28, B, corner=2)
        sym_box(img, 0, 8, 5, 25, B, corner=1)
        rivets(img, [(2, 10), (2, 14), (2, 18), (2, 22), (28, 10), (28, 14), (28, 18), (28, 22)], B)
        sym_box(img, 0, 2, 9, 6, B, corner=2)
        grille(img, 11, 20, (25, 27), B)
        barrel(top, 25, 0, 11, 4, G, muzzle=1)
        barrel(top, 39, 0, 11, 4, G, muzzle=1)
        box(top, 10, 21, 21, 25, U, corner=1)
        box(top, 8, 9, 23, 23, U, corner=4)
        box(top, 10, 7, 21, 10, U, corner=1)
        cupola(top, 17, 16, U)
        top.hline(10, 13, 14, B.l)
        top.hline(10, 13, 15, B.d)
        rivets(top, [(10, 11), (20, 11), (10, 20), (20, 20)], U)
    shadowed(img, top)
    return img


def enemy_tank(kind, R, T, G, frame):
    img, top = Img(32, 32), Img(32, 32)
    U = lift(R)
    if kind == 1:
        # basic: boxy hull, square turret, plain gun
        sym_tread(img, 3, 5, 9, 28, T, frame)
        box(img, 9, 7, 22, 26, R, corner=1)
        img.hline(10, 21, 10, R.d)
        grille(img, 12, 19, (22, 24), R)
        barrel(top, 32, 2, 12, 4, G)
        box(top, 10, 11, 21, 21, U, corner=2)
        box(top, 13, 9, 18, 12, U, corner=1)
        cupola(top, 16, 15, U)
        rivets(top, [(12, 13), (12, 18)], U)
    elif kind == 2:
        # fast: narrow wedge hull, thin tracks, small turret set back, long thin gun
        sym_tread(img, 5, 7, 9, 29, T, frame)
        img.polygon([(9.5, 5.5), (15.5, 2.5), (16.5, 2.5), (22.5, 5.5), (22.5, 27.5), (9.5, 27.5)], R.o)
        img.polygon([(10.5, 6.0), (15.5, 3.5), (16.5, 3.5), (21.5, 6.0), (21.5, 26.5), (10.5, 26.5)], R.m)
        img.line(11, 6, 15, 4, R.l)
        img.line(16, 4, 20, 6, R.l)
        img.vline(11, 6, 26, R.l)
        img.vline(20, 7, 26, R.d)
        img.hline(11, 20, 26, R.d)
        for y in (8, 10, 12):
            img.hline(12, 13, y, R.h)
            img.hline(18, 19, y, R.h)
        grille(img, 13, 18, (23, 25), R)
        barrel(top, 32, 0, 14, 4, G)
        ball(top, 16, 17.5, 4.5, U)
        top.set(17, 19, U.o)
    elif kind == 3:
        # power: long gun with a muzzle brake, hex turret, ammo boxes on the hull
        sym_tread(img, 2, 5, 8, 28, T, frame)
        box(img, 8, 7, 23, 26, R, corner=2)
        sym_box(img, 9, 22, 12, 25, R, corner=0)
        grille(img, 14, 17, (22, 24), R)
        barrel(top, 32, 0, 12, 4, G, muzzle=1)
        top.polygon([(11.5, 11.5), (13.5, 9.5), (18.5, 9.5), (20.5, 11.5), (20.5, 19.5),
                     (18.5, 21.5), (13.5, 21.5), (11.5, 19.5)], R.o)
        top.polygon([(12.5, 11.8), (13.8, 10.5), (18.2, 10.5), (19.5, 11.8), (19.5, 19.2),
                     (18.2, 20.5), (13.8, 20.5), (12.5, 19.2)], U.m)
        top.hline(14, 18, 11, U.l)
        top.vline(12, 12, 19, U.l)
        top.vline(19, 12, 19, U.d)
        top.hline(14, 18, 20, U.d)
        cupola(top, 16, 15, U)
        sym_box(top, 9, 13, 11, 18, G, corner=0)
    else:
        # heavy: widest tracks, armour plates, huge turret, short fat gun
        sym_tread(img, 1, 3, 9, 30, T, frame)
        box(img, 7, 4, 24, 28, R, corner=2)
        sym_box(img, 7, 4, 12, 9, R, corner=1)
        sym_box(img, 7, 22, 12, 28, R, corner=1)
        rivets(img, [(9, 6), (21, 6), (9, 25), (21, 25)], R)
        grille(img, 13, 18, (25, 27), R)
        barrel(top, 32, 1, 10, 6, G, muzzle=1)
        ball(top, 16, 16.5, 8.0, U)
        box(top, 12, 7, 19, 10, U, corner=1)
        cupola(top, 17, 17, U)
        top.hline(11, 13, 14, U.l)
        top.hline(11, 13, 15, U.d)
    shadowed(img, top)
    return img


def periodic_noise(x, y, period, seed):
    """Value noise whose lattice wraps every period cells, for tiling textures."""
    x0, y0 = math.floor(x), math.floor(y)
    fx, fy = x - x0, y - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def h(i, j):
        return hash01(i % period, j % period, seed)
    a, b, c, d = h(x0, y0), h(x0 + 1, y0), h(x0, y0 + 1), h(x0 + 1, y0 + 1)
    top = a + (b - a) * fx
    return top + ((c + (d - c) * fx) - top) * fy


# --- tiles -----------------------------------------------------------------

def brick_tile(size=16):
    """Bricks laid in 4 px courses with half-offset joints. The pattern repeats
    every 8 px, so each quarter of the tile is a readable brick piece too."""
    img = Img(size, size)
    for y in range(size):
        course = y // 4
        yy = y % 4
        off = 0 if course % 2 == 0 else 4
        for x in range(size):
            xx = (x + off) % 8
            if yy == 3 or xx == 7:
                c = MORTAR
            elif yy == 0:
                c = BRICK.l if xx < 6 else BRICK.m
            elif yy == 2:
                c = BRICK.d
            elif xx == 0:
                c = BRICK.l
            elif xx == 6:
                c = BRICK.d
            else:
                c = BRICK.m
            # a few chipped pixels for texture
            if c == BRICK.m and hash01(x, y, 7) < 0.12:
                c = BRICK.d
            if yy == 0 and xx == 1:
                c = BRICK.h
            img.set(x, y, c)
    return img


def rock_tile(size=16):
    """Steel: four bevelled plates with a diagonal sheen, each readable as a
    quarter tile on its own."""
    img = Img(size, size)
    q = size // 2
    for oy in (0, q):
        for ox in (0, q):
            for y in range(q):
                for x in range(q):
                    if x == q - 1 or y == q - 1:
                        c = ROCK.o
                    elif x == 0 or y == 0:
                        c = ROCK.h
                    elif x == q - 2 or y == q - 2:
                        c = ROCK.d
                    elif x + y in (3, 4):
                        c = ROCK.l
                    elif x + y == 8:
                        c = ROCK.l
                    else:
                        c = ROCK.m
                    img.set(ox + x, oy + y, c)
    return img


def forest_tile():
    """Leaf clumps on dark undergrowth. The clumps wrap round the tile edges,
    so a wood of many tiles reads as one canopy with no grid showing."""
    img = Img(16, 16)
    for y in range(16):
        for x in range(16):
            img.set(x, y, LEAF.o)
    clumps = [(8.0, 0.5, 4.9), (0.5, 8.0, 4.9), (0.0, 0.0, 5.4), (8.5, 8.5, 5.6)]
    for i, (cx, cy, r) in enumerate(clumps):
        for y in range(16):
            for x in range(16):
                dx = ((x + 0.5 - cx + 8) % 16 - 8) / r
                dy = ((y + 0.5 - cy + 8) % 16 - 8) / r
                d = math.sqrt(dx * dx + dy * dy)
                wob = (periodic_noise(x / 2.0, y / 2.0, 8, 11 + i) - 0.5) * 0.35
                if d + wob > 1.0:
                    continue
                if d + wob > 0.86:
                    c = LEAF.o
                else:
                    s = -(dx * -0.6 + dy * -0.8) + (1 - d) * 0.2 + (hash01(x, y, 31 + i) - 0.5) * 0.4
                    if s > 0.75:
                        c = LEAF.h
                    elif s > 0.25:
                        c = LEAF.l
                    elif s > -0.35:
                        c = LEAF.m
                    else:
                        c = LEAF.d
                img.set(x, y, c)
    return img


def water_tile(frame):
    """Deep blue with little wave crests that rise, flatten and sink in turn
    across three frames. Tiles seamlessly in both directions."""
    img = Img(16, 16)
    for y in range(16):
        for x in range(16):
            n = periodic_noise(x / 4.0, y / 4.0, 4, 5)
            img.set(x, y, WATER.m if n > 0.5 else WATER.d)
    crests = [(1, 2), (9, 1), (5, 6), (13, 6), (1, 10), (9, 10), (5, 14), (13, 13)]
    for i, (x, y) in enumerate(crests):
        ph = (i + frame) % 3
        if ph == 0:      # a raised crest
            for dx, c in ((0, WATER.l), (1, WATER.h), (2, WATER.h), (3, WATER.l)):
                img.set((x + dx) % 16, y % 16, c)
            img.set((x - 1) % 16, (y + 1) % 16, WATER.l)
            img.set((x + 4) % 16, (y + 1) % 16, WATER.l)
        elif ph == 1:    # spreading flat
            for dx in range(-1, 5):
                img.set((x + dx) % 16, (y + 1) % 16, WATER.l)
            img.set((x + 1) % 16, (y + 1) % 16, WATER.h)
        else:            # sinking: a faint dot pair
            img.set((x + 1) % 16, (y + 1) % 16, WATER.l)
            img.set((x + 3) % 16, (y + 1) % 16, WATER.m)
    return img


# --- base ------------------------------------------------------------------

def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def shaded_star(img, cx, cy, r_out, r_in, R):
    img.polygon(star_points(cx, cy, r_out + 1.0, r_in + 0.8), R.o)
    img.polygon(star_points(cx, cy, r_out, r_in), R.m)
    # light the upper-left arms, shade the lower right
    pts = star_points(cx, cy, r_out, r_in)
    for y in range(img.h):
        for x in range(img.w):
            if img.get(x, y) == R.m:
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                s = -(dx * 0.6 + dy * 0.8) / max(r_out, 1)
                if s > 0.35:
                    img.set(x, y, R.h)
                elif s > 0.0:
                    img.set(x, y, R.l)
                elif s < -0.45:
                    img.set(x, y, R.d)
    return pts


def crenellate(img, x0, x1, y, R, step=3):
    """Cut battlement notches into the top row of a wall."""
    for x in range(x0 + 2, x1 - 1, step * 2):
        for xx in range(x, min(x + step, x1 - 1)):
            img.set(xx, y, CLEAR)
            img.set(xx, y + 1, R.o)


def stone_courses(img, x0, x1, y0, y1, R, seed):
    for y in range(y0, y1 + 1, 4):
        img.hline(x0, x1, y, R.d)
        off = (y // 4 + seed) % 2 * 3
        for x in range(x0 + off + 1, x1, 6):
            img.vline(x, y + 1, min(y + 3, y1 + 2), R.d)


def base_sprite():
    """Our base: a little stone fort with two towers, a gate and a gold star
    over it, flying a blue banner with a star."""
    img = Img(32, 32)
    box(img, 7, 14, 24, 30, STONE, corner=0)
    crenellate(img, 7, 24, 14, STONE, 2)
    stone_courses(img, 9, 22, 19, 28, STONE, 0)
    for x0 in (2, 22):
        box(img, x0, 9, x0 + 7, 30, STONE, corner=1)
        crenellate(img, x0, x0 + 7, 9, STONE, 2)
        stone_courses(img, x0 + 2, x0 + 5, 14, 27, STONE, x0)
        img.hline(x0 + 1, x0 + 6, 12, STONE.d)
        img.hline(x0 + 1, x0 + 6, 13, STONE.h)
    # gate
    img.polygon([(12.5, 30.5), (12.5, 24.5), (14.0, 22.5), (18.0, 22.5), (19.5, 24.5), (19.5, 30.5)], STONE.o)
    img.polygon([(13.5, 30.5), (13.5, 25.0), (14.6, 23.6), (17.4, 23.6), (18.5, 25.0), (18.5, 30.5)], rgb("#3a2a18"))
    for x in (15, 17):
        img.vline(x, 24, 30, rgb("#1e160c"))
    img.hline(13, 18, 27, rgb("#1e160c"))
    # gold star plaque over the gate
    box(img, 11, 15, 20, 22, BANNER, corner=2)
    shaded_star(img, 15.5, 18.6, 3.6, 1.5, GOLD)
    # banner pole and flag
    img.vline(15, 1, 14, STONE.o)
    img.vline(16, 1, 14, STONE.l)
    img.set(16, 0, GOLD.l)
    img.set(15, 0, GOLD.d)
    flag = [(17, 2), (27, 3), (25, 6.5), (27, 10), (17, 10)]
    img.polygon([(p[0] - 0.5, p[1] - 0.5) for p in flag], BANNER.o)
    img.polygon([(17.0, 2.8), (25.2, 3.6), (23.6, 6.5), (25.2, 9.2), (17.0, 9.2)], BANNER.m)
    img.hline(17, 23, 3, BANNER.l)
    img.hline(17, 24, 9, BANNER.d)
    shaded_star(img, 20.5, 6.3, 2.8, 1.2, GOLD)
    return img


def base_destroyed_sprite():
    """The fort in ruins: tower stumps, a rubble heap, scorch, a snapped pole
    with its torn banner."""
    img = Img(32, 32)
    for y in range(32):
        for x in range(32):
            dx, dy = (x + 0.5 - 16) / 13.0, (y + 0.5 - 24) / 8.0
            d = math.sqrt(dx * dx + dy * dy) + (value_noise(x / 3.0, y / 3.0, 41) - 0.5) * 0.5
            if d < 1.0:
                img.set(x, y, rgb("#1c1814") if d < 0.7 else rgb("#2e2822"))
    # tower stumps with broken tops
    for x0, top in ((2, 19), (22, 21)):
        box(img, x0, top, x0 + 7, 30, STONE, corner=1)
        stone_courses(img, x0 + 2, x0 + 5, top + 3, 27, STONE, x0)
        for i, dy in enumerate((0, 2, 1, 3, 0, 2, 1, 0)):
            for k in range(dy):
                img.set(x0 + i, top + k, CLEAR)
            img.set(x0 + i, top + dy, STONE.o)
    DARK = Ramp("#201c16", "#4e4638", "#7a705c", "#a2977e", "#c8bea4")
    stones = [(12, 27, 2.8), (16, 29, 2.6), (20, 27, 2.6), (14, 24, 2.2), (18, 23.5, 2.4),
              (10.5, 29.5, 2.0), (22, 30, 1.8), (16, 26, 2.0), (9, 25, 1.6), (24, 18, 1.4)]
    for i, (x, y, r) in enumerate(stones):
        ball(img, x, y, r, STONE if i % 3 else DARK)
    # snapped pole lying on the heap, torn banner
    img.line(8, 16, 19, 21, STONE.o)
    img.line(8, 15, 19, 20, STONE.l)
    img.polygon([(3.5, 12.5), (9.5, 14.0), (8.5, 18.5), (6.5, 16.5), (3.0, 17.5)], BANNER.o)
    img.polygon([(4.2, 13.5), (8.6, 14.8), (7.9, 17.2), (6.5, 15.8), (4.0, 16.4)], BANNER.d)
    img.set(6, 15, GOLD.d)
    # smoke wisps and embers
    for x, y, a in ((15, 16, 120), (16, 15, 150), (17, 13, 110), (16, 12, 90), (18, 11, 70), (17, 10, 50)):
        img.put(x, y, (120, 112, 104, a))
        img.put(x + 1, y, (120, 112, 104, a // 2))
    for x, y in ((14, 21), (21, 25), (12, 29), (19, 22)):
        img.set(x, y, rgb("#ff8a2a"))
    img.set(18, 24, rgb("#ffd25a"))
    return img


# --- shells and effects -----------------------------------------------------

def paint(img, rows, colours, ox=0, oy=0):
    """Draw a little pixel map: one character per pixel, '.' is clear."""
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != ".":
                img.set(ox + x, oy + y, colours[ch])


def shell(core, R):
    img = Img(8, 8)
    paint(img, ["...oo...",
                "..ohlo..",
                "..ohmo..",
                "..ohmo..",
                "..oldo..",
                "..oooo..",
                "..occo..",
                "...cc..."], {"o": R.o, "h": R.h, "l": R.l, "m": R.m, "d": R.d, "c": core})
    return img


FIRE = [rgb("#fffbe6"), rgb("#ffe25a"), rgb("#ffa42a"), rgb("#e8541e"), rgb("#9c2814"), rgb("#4a2018")]
SMOKE = [rgb("#8a8078"), rgb("#5e5650"), rgb("#3a3430")]


def fireball(img, cx, cy, radius, heat, seed, holes=0.0, smoke=False):
    """Noisy radial blob: hot core, cooling rim. heat shifts the whole
    gradient toward the cool end as the explosion ages."""
    for y in range(img.h):
        for x in range(img.w):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.sqrt(dx * dx + dy * dy) / radius
            n = value_noise(x / 4.0, y / 4.0, seed)
            n2 = value_noise(x / 2.0, y / 2.0, seed + 1)
            d += (n - 0.5) * 0.45 + (n2 - 0.5) * 0.15
            if d > 1.0:
                continue
            if holes and n2 > 1.0 - holes and d > 0.35:
                continue
            pal = SMOKE if smoke else FIRE
            t = min(0.999, max(0.0, d * 0.8 + heat))
            img.set(x, y, pal[int(t * len(pal))])


def impact_frames():
    frames = []
    for f in range(3):
        img = Img(16, 16)
        if f == 0:
            img.disc(8, 8, 4.2, FIRE[2])
            img.disc(8, 8, 3.0, FIRE[1])
            img.disc(8, 8, 1.8, FIRE[0])
            for dx, dy in ((0, -6), (0, 5), (-6, 0), (5, 0)):
                img.set(8 + dx, 8 + dy, FIRE[1])
        elif f == 1:
            fireball(img, 8, 8, 7.2, 0.05, 3)
            for dx, dy in ((-6, -6), (6, -5), (-5, 6), (6, 6)):
                img.set(8 + dx, 8 + dy, FIRE[1])
        else:
            fireball(img, 8, 8, 7.0, 0.35, 4, holes=0.35)
            for x, y in ((2, 3), (13, 4), (3, 13), (12, 12)):
                img.set(x, y, FIRE[3])
        frames.append(img)
    return frames


def explosion_frames():
    """Big tank/base blast, 64x64, five frames: flash, fireball, full bloom,
    breaking up, smoke."""
    stages = [(11, -0.1, 0.0, False), (20, 0.0, 0.0, False), (27, 0.12, 0.0, False),
            (29, 0.3, 0.35, False), (28, 0.1, 0.5, True)]
    frames = []
    for i, (r, heat, holes, smoke) in enumerate(stages):
        img = Img(64, 64)
        fireball(img, 32, 32, r, heat, 100 + i * 7, holes, smoke)
        if i == 4:
            # a few embers still glowing in the smoke
            for k in range(9):
                a = k * 2.39996
                rr = 8 + (k * 37 % 17)
                img.set(int(32 + math.cos(a) * rr), int(32 + math.sin(a) * rr), FIRE[2])
        if 1 <= i <= 3:
            # flying sparks
            for k in range(12):
                a = k * 0.5236 + i * 0.2
                rr = r + 3 + (k % 3) * 2
                img.set(int(32 + math.cos(a) * rr), int(32 + math.sin(a) * rr), FIRE[1 + i // 2])
        frames.append(img)
    return frames


def sparkle_star(img, cx, cy, arm, thick, c_core, c_arm, diag=0):
    for d in range(-arm, arm + 1):
        w = max(0, thick - abs(d) * thick // max(arm, 1))
        for t in range(-w, w + 1):
            img.set(cx + d, cy + t, c_arm)
            img.set(cx + t, cy + d, c_arm)
    for d in range(-diag, diag + 1):
        img.set(cx + d, cy + d, c_arm)
        img.set(cx + d, cy - d, c_arm)
    img.disc(cx + 0.5, cy + 0.5, max(1.0, thick * 0.9), c_core)
    img.set(cx, cy, WHITE)


def spawn_frames():
    """Appearing effect: a four-pointed sparkle that grows, turns and twinkles."""
    pale, cyan, blue = rgb("#e8fbff"), rgb("#7ee0ff"), rgb("#2a7cf0")
    frames = []
    for f, (arm, thick, diag) in enumerate([(5, 1, 0), (10, 2, 3), (14, 3, 6), (9, 2, 8)]):
        img = Img(32, 32)
        sparkle_star(img, 16, 16, arm, thick, pale, blue, 0)
        sparkle_star(img, 16, 16, max(arm - 3, 2), max(thick - 1, 0), pale, cyan, diag // 2)
        for k in range(diag):
            img.set(16 + k, 16 + k, cyan if k < diag - 1 else blue)
            img.set(16 - k, 16 - k, cyan if k < diag - 1 else blue)
            img.set(16 + k, 16 - k, cyan if k < diag - 1 else blue)
            img.set(16 - k, 16 + k, cyan if k < diag - 1 else blue)
        # twinkles on the diagonals, where the arms leave room
        for k in range(4):
            a = k * math.pi / 2 + math.pi / 4
            rr = (7, 10, 12, 13)[f]
            x, y = 16 + int(round(math.cos(a) * rr)), 16 + int(round(math.sin(a) * rr))
            img.set(x, y, pale)
            if f != 3:
                for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    img.set(x + ox, y + oy, cyan)
        frames.append(img)
    return frames


def shield_frames():
    """A shimmering ring of light around a tank, bright arcs turning."""
    frames = []
    for f in range(2):
        img = Img(32, 32)
        for y in range(32):
            for x in range(32):
                dx, dy = x + 0.5 - 16, y + 0.5 - 16
                d = math.sqrt(dx * dx + dy * dy)
                a = math.atan2(dy, dx)
                arc = (math.sin(a * 4 + f * math.pi / 4 * 2) + 1) / 2
                if 13.6 <= d <= 15.9:
                    c = rgb("#ffffff") if arc > 0.7 else rgb("#9ae8ff")
                    img.set(x, y, with_alpha(c, 240 if arc > 0.7 else 170))
                elif 12.0 <= d < 13.6:
                    img.set(x, y, with_alpha(rgb("#4cb8ff"), 130 if arc > 0.45 else 70))
                elif d < 12.8:
                    img.set(x, y, with_alpha(rgb("#7ad0ff"), 22))
        # sparkles on the ring
        for k in range(4):
            a = k * math.pi / 2 + f * math.pi / 4 + 0.3
            x, y = int(16 + math.cos(a) * 14.5), int(16 + math.sin(a) * 14.5)
            img.set(x, y, WHITE)
            for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                img.put(x + ox, y + oy, with_alpha(WHITE, 200))
        frames.append(img)
    return frames


# --- items -----------------------------------------------------------------

PLATE = Ramp("#0c1020", "#1c2850", "#28386c", "#4a5e9c", "#a0b4e8")


def item_plate():
    img = Img(32, 32)
    box(img, 1, 1, 30, 30, PLATE, corner=4)
    # inner bevel ring in highlight so the plate pops on any ground
    for y in range(32):
        for x in range(32):
            if img.get(x, y) == PLATE.l and (x < 4 or y < 4):
                img.set(x, y, PLATE.h)
    return img


def item_upgrade():
    img = item_plate()
    shaded_star(img, 16, 15.5, 11.5, 4.8, GOLD)
    img.set(12, 10, WHITE)
    return img


def item_shield():
    img = item_plate()
    S = Ramp("#0a1a2a", "#2a7aa8", "#48aee0", "#8ad8f8", "#e8faff")
    pts = [(7.5, 5.5), (24.5, 5.5), (24.5, 15.5), (22.5, 21.5), (16.0, 27.0), (9.5, 21.5), (7.5, 15.5)]
    img.polygon(pts, S.o)
    inner = [(9.0, 7.0), (23.0, 7.0), (23.0, 15.5), (21.2, 20.8), (16.0, 25.2), (10.8, 20.8), (9.0, 15.5)]
    img.polygon(inner, S.m)
    # left half lighter, right half darker: a bent metal face
    for y in range(32):
        for x in range(32):
            if img.get(x, y) == S.m:
                if x < 16:
                    img.set(x, y, S.l if (x + y) % 7 else S.h)
                elif x > 19:
                    img.set(x, y, S.d)
    img.vline(16, 7, 24, S.o)
    img.hline(9, 23, 12, S.o)
    img.line(10, 8, 14, 8, S.h)
    img.vline(10, 8, 11, S.h)
    return img


def item_life():
    """A small player tank with a plus badge: one more tank."""
    img = item_plate()
    t = player_tank(1, 0)
    # the light tank fits the plate almost as it is: crop its empty border
    for y in range(3, 29):
        for x in range(3, 29):
            c = t.get(x, y)
            if c[3]:
                img.set(x + 1, y + 1, c)
    box(img, 21, 3, 29, 11, Ramp("#0a2a0a", "#1c8a2a", "#2cc040", "#6ae070", "#d0ffd0"), corner=1)
    img.hline(23, 27, 7, WHITE)
    img.vline(25, 5, 9, WHITE)
    return img


def item_wall():
    """Bricks capped with steel: the base wall made hard."""
    img = item_plate()
    b = brick_tile(16)
    for y in range(12):
        for x in range(20):
            img.set(6 + x, 13 + y, b.get(x % 16, (y + 1) % 16))
    img.rect(5, 12, 26, 12, BRICK.o)
    img.rect(5, 25, 26, 25, BRICK.o)
    img.vline(5, 12, 25, BRICK.o)
    img.vline(26, 12, 25, BRICK.o)
    # steel cap plates on top
    for x0 in (5, 13, 21):
        box(img, x0, 6, x0 + 6, 12, ROCK, corner=0)
        img.set(x0 + 2, 8, ROCK.h)
        img.set(x0 + 3, 9, ROCK.d)
    return img


def item_bomb():
    img = item_plate()
    BOMB = Ramp("#06060a", "#1c1c26", "#30303e", "#5a5a70", "#b0b0c8")
    ball(img, 15, 18, 9.5, BOMB)
    box(img, 17, 6, 21, 10, ROCK, corner=0)
    img.line(20, 6, 23, 3, rgb("#c8a060"))
    img.line(21, 6, 24, 4, rgb("#7a5a30"))
    sparkle_star(img, 25, 3, 3, 1, WHITE, FIRE[1])
    img.set(10, 13, WHITE)
    img.set(11, 13, BOMB.h)
    img.set(10, 14, BOMB.h)
    return img


def item_clock():
    img = item_plate()
    FACE = Ramp("#1a1810", "#a09880", "#dcd6c4", "#f4f0e4", "#ffffff")
    box(img, 14, 3, 17, 6, GOLD, corner=0)
    box(img, 6, 5, 9, 8, GOLD, corner=0)
    box(img, 22, 5, 25, 8, GOLD, corner=0)
    img.disc(16, 17.5, 11.0, GOLD.o)
    img.disc(16, 17.5, 10.0, GOLD.m)
    img.ring(16, 17.5, 8.5, 10.0, GOLD.l)
    for y in range(32):
        for x in range(32):
            if img.get(x, y) == GOLD.l and (x > 16 and y > 17):
                img.set(x, y, GOLD.d)
    ball(img, 16, 17.5, 8.5, FACE)
    for k in range(12):
        a = k * math.pi / 6
        x, y = int(16 + math.cos(a) * 6.6), int(17.5 + math.sin(a) * 6.6)
        img.set(x, y, FACE.o if k % 3 == 0 else FACE.d)
    img.vline(15, 12, 17, FACE.o)
    img.line(16, 17, 20, 15, rgb("#c8281e"))
    img.rect(15, 17, 16, 18, FACE.o)
    return img


# --- side display ------------------------------------------------------------

def icon_tank(body, tread, gun):
    img = Img(16, 16)
    for x0, x1 in ((1, 4), (11, 14)):
        img.rect(x0, 2, x1, 14, tread.o)
        img.rect(x0 + 1, 3, x1 - 1, 13, tread.m)
        for y in range(4, 13, 2):
            img.hline(x0 + 1, x1 - 1, y, tread.d)
    img.rect(4, 4, 11, 13, body.o)
    img.rect(5, 5, 10, 12, body.m)
    img.hline(5, 10, 5, body.l)
    img.vline(5, 5, 12, body.l)
    img.disc(8, 9, 3.2, body.o)
    img.disc(8, 9, 2.2, body.l)
    img.set(7, 8, body.h)
    img.rect(7, 0, 8, 6, gun.o)
    img.vline(7, 1, 5, gun.l)
    return img


def icon_lives():
    img = Img(16, 16)
    R = Ramp("#300810", "#a01828", "#e03040", "#ff7a80", "#ffe0e0")
    heart = [(8.0, 14.5), (1.0, 7.5), (1.0, 4.0), (3.5, 1.5), (6.0, 1.5), (8.0, 3.5),
             (10.0, 1.5), (12.5, 1.5), (15.0, 4.0), (15.0, 7.5)]
    img.polygon(heart, R.o)
    img.polygon([(8.0, 13.0), (2.0, 7.2), (2.0, 4.4), (3.9, 2.5), (5.7, 2.5), (8.0, 4.8),
                 (10.3, 2.5), (12.1, 2.5), (14.0, 4.4), (14.0, 7.2)], R.m)
    for y in range(16):
        for x in range(16):
            if img.get(x, y) == R.m and x + y > 16:
                img.set(x, y, R.d)
    img.rect(4, 4, 5, 5, R.h)
    img.set(3, 5, R.l)
    img.set(4, 6, R.l)
    return img


def icon_flag():
    img = Img(32, 32)
    F = Ramp("#300c04", "#a0300c", "#e05a1c", "#ff9448", "#ffd8a8")
    img.rect(5, 2, 7, 30, STONE.o)
    img.vline(6, 3, 29, STONE.l)
    ball(img, 6.5, 2.5, 2.5, GOLD)
    box(img, 2, 27, 11, 30, STONE, corner=1)
    for x in range(8, 29):
        w = math.sin((x - 8) / 20.0 * math.pi * 1.5) * 1.6
        top = int(round(5 + w))
        bot = int(round(19 + w))
        for y in range(top, bot + 1):
            if y == top or y == bot or x == 28:
                c = F.o
            elif y == top + 1:
                c = F.l
            elif y == bot - 1:
                c = F.d
            else:
                c = F.m if math.cos((x - 8) / 20.0 * math.pi * 1.5) > -0.3 else F.d
            img.set(x, y, c)
    shaded_star(img, 17, 12, 4.6, 1.9, GOLD)
    return img


# --- touch controls ----------------------------------------------------------

def button_disc(img, cx, cy, r, R, rim=3):
    """A flat round button: dark outline, lit arc top-left, shaded arc bottom-right."""
    for y in range(img.h):
        for x in range(img.w):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.sqrt(dx * dx + dy * dy)
            if d > r:
                continue
            if d > r - 1.5:
                c = R.o
            elif d > r - 1.5 - rim:
                lit = -(dx * 0.6 + dy * 0.8) / d
                c = R.h if lit > 0.55 else R.l if lit > -0.2 else R.d
            elif d > r - 2.5 - rim:
                c = R.o
            else:
                c = R.m
            img.set(x, y, c)


def joystick_base():
    img = Img(128, 128)
    for y in range(128):
        for x in range(128):
            d = math.sqrt((x + 0.5 - 64) ** 2 + (y + 0.5 - 64) ** 2)
            if d <= 63.5:
                if d > 60.5:
                    img.set(x, y, (230, 236, 246, 170))
                elif d > 58.5:
                    img.set(x, y, (20, 26, 40, 150))
                else:
                    t = d / 58.5
                    img.set(x, y, (30, 40, 60, int(70 + 40 * t)))
    img.ring(64, 64, 30, 31.5, (230, 236, 246, 60), blend=True)
    arrow = [(0, -1), (1, 0), (0, 1), (-1, 0)]
    for ax, ay in arrow:
        cx, cy = 64 + ax * 47, 64 + ay * 47
        # triangle pointing outward
        px, py = -ay, ax
        tip = (cx + ax * 8, cy + ay * 8)
        b1 = (cx - ax * 4 + px * 9, cy - ay * 4 + py * 9)
        b2 = (cx - ax * 4 - px * 9, cy - ay * 4 - py * 9)
        img.polygon([(tip[0] + ax * 1.5, tip[1] + ay * 1.5), (b1[0] + px * 1.5 - ax, b1[1] + py * 1.5 - ay),
                     (b2[0] - px * 1.5 - ax, b2[1] - py * 1.5 - ay)], (10, 14, 24, 170))
        img.polygon([tip, b1, b2], (240, 244, 250, 190))
    return img


def joystick_knob():
    img = Img(64, 64)
    K = Ramp("#141a28", "#6a7488", "#a4aec0", "#d4dae6", "#ffffff")
    button_disc(img, 32, 32, 31.5, K, rim=4)
    img.ring(32, 32, 14, 15.5, K.d)
    img.ring(32, 32, 15.5, 16.5, K.l)
    img.scale_alpha(0.82)
    return img


def fire_button():
    img = Img(96, 96)
    R = Ramp("#3a0a06", "#a82a18", "#e04a26", "#ff8a5a", "#ffd8c0")
    button_disc(img, 48, 48, 47.5, R, rim=5)
    # shell icon pointing up
    S = Ramp("#20100a", "#c8a060", "#f0d8a0", "#fff0cc", "#ffffff")
    img.polygon([(41.5, 34.5), (48, 18), (54.5, 34.5), (54.5, 66.5), (41.5, 66.5)], S.o)
    img.polygon([(43.5, 35.0), (48, 22), (52.5, 35.0), (52.5, 64.5), (43.5, 64.5)], S.m)
    img.rect(44, 36, 46, 62, S.h)
    img.rect(51, 36, 52, 64, S.d)
    img.rect(42, 58, 53, 60, S.o)
    img.rect(40, 66, 55, 70, S.o)
    img.rect(41, 67, 54, 69, S.d)
    img.scale_alpha(0.78)
    return img


def pause_button():
    img = Img(64, 64)
    for y in range(64):
        for x in range(64):
            d = math.sqrt((x + 0.5 - 32) ** 2 + (y + 0.5 - 32) ** 2)
            if d <= 31.5:
                img.set(x, y, (230, 236, 246, 170) if d > 29 else (24, 32, 50, 140))
    for x0 in (21, 36):
        img.rect(x0, 18, x0 + 7, 45, (10, 14, 24, 200))
        img.rect(x0 + 1, 19, x0 + 6, 44, (240, 244, 250, 220))
    return img


# --- menu UI -------------------------------------------------------------

def ui_button(pressed=False):
    """48x24, 9-slice with 6 px borders."""
    img = Img(48, 24)
    R = Ramp("#0a0e18", "#22304c", "#34486e", "#5a74a4", "#9ab4e0")
    box(img, 0, 0, 47, 23, R, corner=3)
    for y in range(24):
        for x in range(48):
            c = img.get(x, y)
            if c == R.m and y <= 11:
                img.set(x, y, mix(R.m, R.l, 0.35))
    if pressed:
        # invert the bevel and darken: pushed in
        swap = {R.l: R.d, R.d: R.l}
        img.p = [swap.get(c, c) for c in img.p]
        img.p = [mix(c, R.o, 0.25) if c[3] and c != R.o else c for c in img.p]
    # gold accent line inside the rim
    for x in range(4, 44):
        img.set(x, 2 if not pressed else 21, GOLD.d if pressed else GOLD.m)
    return img


def ui_panel():
    """48x48 translucent panel, 9-slice with 12 px borders, riveted corners."""
    img = Img(48, 48)
    for y in range(48):
        for x in range(48):
            cx, cy = min(x, 47 - x), min(y, 47 - y)
            if cx + cy < 4:
                continue
            if cx == 0 or cy == 0 or cx + cy == 4:
                img.set(x, y, UI.o)
            elif cx == 1 or cy == 1 or cx + cy == 5:
                img.set(x, y, UI.h if (x < 24 and y < 24) else UI.l)
            elif cx == 2 or cy == 2 or cx + cy == 6:
                img.set(x, y, UI.d)
            else:
                img.set(x, y, (18, 24, 40, 225))
    for x, y in ((6, 6), (40, 6), (6, 40), (40, 40)):
        img.rect(x, y, x + 1, y + 1, UI.l)
        img.set(x + 1, y + 1, UI.o)
        img.set(x, y, UI.h)
    return img


def ui_slider_track():
    img = Img(48, 12)
    box(img, 0, 2, 47, 9, UI, corner=2)
    img.rect(3, 5, 44, 6, UI.o)
    img.hline(3, 44, 7, UI.d)
    return img


def ui_slider_fill():
    img = Img(48, 12)
    box(img, 0, 2, 47, 9, GOLD, corner=2)
    img.hline(2, 45, 4, GOLD.h)
    return img


def ui_slider_knob():
    img = Img(16, 20)
    box(img, 0, 0, 15, 19, PLAYER, corner=3)
    for y in (7, 9, 11):
        img.hline(5, 10, y, PLAYER.d)
        img.hline(5, 10, y + 1, PLAYER.h)
    return img


def ui_toggle_box():
    img = Img(20, 20)
    box(img, 0, 0, 19, 19, UI, corner=2)
    img.rect(3, 3, 16, 16, UI.o)
    img.rect(4, 4, 15, 15, (16, 22, 36, 255))
    return img


def ui_toggle_tick():
    img = Img(20, 20)
    pts = [(4, 10), (8, 14), (16, 5)]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        for ox in (-1, 0, 1):
            for oy in (-1, 0, 1):
                img.line(ax + ox, ay + oy, bx + ox, by + oy, GOLD.o)
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        img.line(ax, ay, bx, by, GOLD.l)
        img.line(ax, ay + 1, bx, by + 1, GOLD.m)
    return img


def ui_select_frame():
    """32x32 corner brackets, transparent middle; 9-slice with 10 px borders."""
    img = Img(32, 32)
    for flip_x in (False, True):
        for flip_y in (False, True):
            for (x, y) in [(i, 0) for i in range(9)] + [(0, i) for i in range(9)] + \
                          [(i, 1) for i in range(8)] + [(1, i) for i in range(8)]:
                xx = 31 - x if flip_x else x
                yy = 31 - y if flip_y else y
                img.set(xx, yy, GOLD.l if (x < 2 and y < 2) or x == 0 or y == 0 else GOLD.m)
            for (x, y) in [(i, 2) for i in range(1, 8)] + [(2, i) for i in range(1, 8)] + [(9, 0), (9, 1), (0, 9), (1, 9)]:
                xx = 31 - x if flip_x else x
                yy = 31 - y if flip_y else y
                if not img.opaque(xx, yy):
                    img.set(xx, yy, GOLD.o)
    return img


# --- logo --------------------------------------------------------------------

GLYPHS = {
    "V": ["##..##", "##..##", "##..##", "##..##", "##..##", ".####.", ".####.", "..##.."],
    "A": [".####.", "##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##"],
    "R": ["#####.", "##..##", "##..##", "#####.", "####..", "##.##.", "##..##", "##..##"],
    "N": ["##..##", "###.##", "######", "######", "##.###", "##..##", "##..##", "##..##"],
    "O": [".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."],
    "X": ["##..##", "##..##", ".####.", "..##..", "..##..", ".####.", "##..##", "##..##"],
    "2": [".####.", "##..##", "....##", "...##.", "..##..", ".##...", "##....", "######"],
    "D": ["#####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "#####."],
}


def logo():
    """Title: "VARNOX" in bevelled blocks like our bricks, "2D" in steel."""
    cell = 4
    gw, gh = 6 * cell, 8 * cell
    gap = 4
    text = "VARNOX 2D"
    widths = [(gw if ch != " " else 10) for ch in text]
    W = sum(widths) + gap * (len(text) - 1) + 24
    H = gh + 34
    img = Img(W, H)
    ox, oy = 12, 8
    shadow = rgb("#0a0604")

    cells = []
    x = ox
    for ch in text:
        if ch != " ":
            for r, row in enumerate(GLYPHS[ch]):
                for c, bit in enumerate(row):
                    if bit == "#":
                        cells.append((x + c * cell, oy + r * cell, ch in "2D"))
            x += gw + gap
        else:
            x += 10 + gap
    # extruded shadow, then outline, then the blocks
    for (x, y, _) in cells:
        for d in range(1, 4):
            img.rect(x + d, y + d, x + d + cell - 1, y + d + cell - 1, shadow)
    for (x, y, _) in cells:
        img.rect(x - 1, y - 1, x + cell, y + cell, BLACK)
    for (x, y, steel) in cells:
        rows = (y - oy) / (gh - cell)
        if not steel:
            mid = mix(GOLD.l, FIRE[2], rows)
            dark = mix(GOLD.d, FIRE[3], rows)
            light = mix(GOLD.h, GOLD.l, rows)
        else:
            mid, dark, light = mix(ROCK.l, ROCK.m, rows), ROCK.d, ROCK.h
        img.rect(x, y, x + cell - 1, y + cell - 1, mid)
        img.hline(x, x + cell - 1, y, light)
        img.vline(x, y, y + cell - 1, light)
        img.hline(x + 1, x + cell - 1, y + cell - 1, dark)
        img.vline(x + cell - 1, y + 1, y + cell - 1, dark)
    # tread bar under the title
    ty = oy + gh + 10
    T = PLAYER_TREAD
    box(img, 8, ty, W - 9, ty + 9, T, corner=3)
    for x in range(10, W - 10):
        if x % 4 == 0:
            img.vline(x, ty + 2, ty + 7, T.o)
        elif x % 4 == 1:
            img.vline(x, ty + 2, ty + 7, T.l)
    for wx in range(16, W - 12, 22):
        ball(img, wx, ty + 4.5, 3.6, PLAYER)
        img.set(wx, ty + 4, PLAYER.o)
    return img


# --- manifest and output -----------------------------------------------------

class Out:
    def __init__(self):
        self.sprites = {}

    def add(self, name, frames, fps=0.0, **extra):
        if isinstance(frames, Img):
            frames = [frames]
        img = strip(frames)
        fname = name + ".png"
        write_png(os.path.join(OUT, fname), img.w, img.h, img.p)
        entry = {"file": fname, "w": frames[0].w, "h": frames[0].h,
                 "frameWidth": frames[0].w, "frameHeight": frames[0].h,
                 "frames": len(frames), "fps": fps, "pivot": [0.5, 0.5]}
        entry.update(extra)
        self.sprites[name] = entry


def recolor_tank(img, src_body, dst_body, src_gun, dst_gun):
    m = dict(zip(src_body.shades(), dst_body.shades()))
    m.update(zip(src_gun.shades(), dst_gun.shades()))
    out = img.copy()
    out.recolor(m)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for f in os.listdir(OUT):
        if f.endswith(".png"):
            os.remove(os.path.join(OUT, f))
    out = Out()
    TREAD_FPS = 10.0

    for level in range(1, 5):
        out.add("player_l%d" % level, [player_tank(level, f) for f in range(2)], TREAD_FPS,
                note="tank level %d%s" % (level, " and above" if level == 4 else ""))
    for kind in range(1, 4):
        frames = [enemy_tank(kind, STEEL, ENEMY_TREAD, ENEMY_GUN, f) for f in range(2)]
        out.add("enemy%d" % kind, frames, TREAD_FPS)
    for armour in (1, 2, 3, 4):
        frames = [enemy_tank(4, ARMOUR[armour], ENEMY_TREAD, ENEMY_GUN, f) for f in range(2)]
        out.add("enemy4_armour%d" % armour, frames, TREAD_FPS, note="heavy tank, tank level %d" % armour)
    for kind in range(1, 5):
        frames = [enemy_tank(kind, FLASH, ENEMY_TREAD, FLASH_GUN, f) for f in range(2)]
        out.add("enemy%d_flash" % kind, frames, TREAD_FPS,
                note="flashing look; same frame layout as the normal sheet, swap the two to blink")

    out.add("brick", brick_tile())
    q = Img(8, 8)
    b = brick_tile()
    for y in range(8):
        for x in range(8):
            q.set(x, y, b.get(x, y))
    out.add("brick_quarter", q)
    out.add("rock", rock_tile())
    rq = Img(8, 8)
    r = rock_tile()
    for y in range(8):
        for x in range(8):
            rq.set(x, y, r.get(x, y))
    out.add("rock_quarter", rq)
    out.add("forest", forest_tile(), note="drawn over tanks")
    field = Img(16, 16)
    field.rect(0, 0, 15, 15, rgb("#08080a"))
    out.add("field", field, note="the battlefield's ground, stretched over the map; the margins show the camera's grey")
    out.add("water", [water_tile(f) for f in range(3)], 3.0)

    out.add("base", base_sprite())
    out.add("base_destroyed", base_destroyed_sprite())

    out.add("shell_player", shell(rgb("#ffb040"), GUN))
    out.add("shell_enemy", shell(rgb("#ff4a2a"), ENEMY_GUN))
    out.add("impact", impact_frames(), 15.0)
    out.add("explosion", explosion_frames(), 12.0)
    out.add("spawn", spawn_frames(), 12.0, note="loops while the tank appears")
    out.add("shield", shield_frames(), 15.0)

    for code, (name, fn) in enumerate([("item_upgrade", item_upgrade), ("item_shield", item_shield),
                                       ("item_life", item_life), ("item_wall", item_wall),
                                       ("item_bomb", item_bomb), ("item_clock", item_clock)], start=1):
        out.add(name, fn(), itemCode=code)

    out.add("icon_enemy", icon_tank(STEEL, ENEMY_TREAD, ENEMY_GUN))
    out.add("icon_player", icon_tank(PLAYER, PLAYER_TREAD, GUN))
    out.add("icon_lives", icon_lives())
    out.add("icon_flag", icon_flag())

    out.add("touch_joystick_base", joystick_base())
    out.add("touch_joystick_knob", joystick_knob())
    out.add("touch_fire", fire_button())
    out.add("touch_pause", pause_button())

    out.add("ui_button", ui_button(), slice=[6, 6, 6, 6])
    out.add("ui_button_pressed", ui_button(True), slice=[6, 6, 6, 6])
    out.add("ui_panel", ui_panel(), slice=[12, 12, 12, 12])
    out.add("ui_slider_track", ui_slider_track(), slice=[6, 4, 6, 4])
    out.add("ui_slider_fill", ui_slider_fill(), slice=[6, 4, 6, 4])
    out.add("ui_slider_knob", ui_slider_knob())
    out.add("ui_toggle_box", ui_toggle_box())
    out.add("ui_toggle_tick", ui_toggle_tick())
    out.add("ui_select_frame", ui_select_frame(), slice=[10, 10, 10, 10])
    out.add("logo", logo())

    import gen_ads  # the house-ad creatives, drawn with the sprites above
    gen_ads.add(out)

    manifest = {
        "pixelsPerUnit": PIXELS_PER_UNIT,
        "cellPixels": 16,
        "facing": "UP",
        "sprites": out.sprites,
    }
    with open(os.path.join(OUT, "sprites.json"), "w") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    print("wrote %d sprites to %s" % (len(out.sprites), OUT))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the game's level content from the designs in this folder.

  python3 tools/levels-src/make_levels.py --tool build/dev/tools/varnox2d-lvl

Outputs (all committed; the game loads assets/, the sources are for review and editing):
  tools/levels-src/set1/<file>      plain text of every level of level set 1
  assets/lvl/<file>                 the same, plain or scrambled as listed below
  assets/Maps/map<N>.txt            level set 0 maps (o brick, Q rock, b forest, w water)
  assets/values/levelset0.json      level set 0 scene values: map number, quotas, enemy delay
  assets/conf1.txt                  level counts and enemies allowed at once
Then runs `varnox2d-lvl check` over everything it wrote.
"""
import argparse
import json
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))

import designs_a as a  # noqa: E402
import designs_b as b  # noqa: E402
import designs_set0  # noqa: E402

# level, file name (as the game names it), design, "v2" line first, how the file is stored
SET1 = [
    (1, "new1", a.new1, False, "plain"),
    (2, "new2-bsw", a.new2_bsw, False, "plain"),
    (3, "new3", a.new3, False, "plain"),
    (4, "new4", a.new4, False, "plain"),
    (5, "brickcitypond", a.brickcitypond, True, "plain"),
    (6, "crossbrickgarden", a.crossbrickgarden, False, "plain"),
    (7, "calc.enclvl", a.calc, False, "v1"),
    (8, "bricksteelgarden.enclvl", a.bricksteelgarden, False, "plain"),
    (9, "forestlake.enclvl", a.forestlake, False, "v1"),
    (10, "heart-break.enclvl", a.heart_break, True, "v2"),
    (11, "leafbgreen.enclvl", a.leafbgreen, False, "v1"),
    (12, "rand-brick-grass1.enclvl", a.rand_brick_grass1, False, "v1"),
    (13, "ship.enclvl", a.ship, True, "v1"),
    (14, "shoe.enclvl", a.shoe, False, "v2"),
    (15, "squarebrickgarden.enclvl", a.squarebrickgarden, False, "v2"),
    (16, "steel-garden.enclvl", a.steel_garden, False, "v1"),
    (17, "tree1.enclvl", a.tree1, False, "plain"),
    (18, "waterbrick-forest1.enclvl", a.waterbrick_forest1, False, "v1"),
    (19, "vx-game-diamond.enclvl", b.game_diamond, True, "v1"),
    (20, "vx-water-pillars1.enclvl", b.water_pillars1, False, "v2"),
    (21, "vx-water-pillars1b.enclvl", b.water_pillars1b, False, "v1"),
    (22, "vx-brick-steel-water.enclvl", b.brick_steel_water, False, "v1"),
    (23, "vx-water-steel-forest.enclvl", b.water_steel_forest, False, "v2"),
    (24, "vx-steel-water.enclvl", b.steel_water, True, "v1"),
    (25, "vx-new25.enclvl", b.new25, False, "v2"),
    (26, "vx-steel-water-vert-flipped-cut-mirrored.enclvl",
     b.steel_water_vert_flipped_cut_mirrored, False, "v1"),
    (27, "vx-steel-water-cut-mirrored.enclvl", b.steel_water_cut_mirrored, False, "v1"),
    (28, "vx-water-pillars1b-cut-mirrored-forested.enclvl",
     b.water_pillars1b_cut_mirrored_forested, False, "v2"),
    (29, "vx-game-diamond-cut-flipped-forested.enclvl",
     b.game_diamond_cut_flipped_forested, False, "v1"),
    (30, "vx-steel-forest-water.enclvl", b.steel_forest_water, True, "v2"),
    (31, "vx-steel-forest-water-vert-flipped.enclvl", b.steel_forest_water_vert_flipped, False, "v1"),
    (32, "vx-steel-cage-asym.enclvl", b.steel_cage_asym, False, "v1"),
    (33, "vx-steel-cage-asym-horiz-vert-flipped.enclvl",
     b.steel_cage_asym_horiz_vert_flipped, False, "plain"),
    (34, "vx-sbf-vv-aa.enclvl", b.sbf_vv_aa, False, "v2"),
    (35, "vx-bricks.enclvl", b.bricks, False, "v1"),
    (36, "vx-iro1.enclvl", b.iro1, True, "v1"),
    (37, "vx-bricks-iro-brick.enclvl", b.bricks_iro_brick, False, "v2"),
    (38, "forest-steel-city.enclvl", b.forest_steel_city, False, "v1"),
    (39, "forest-triangles.enclvl", b.forest_triangles, False, "v1"),
    (40, "big-grass-bricks.enclvl", b.big_grass_bricks, False, "v2"),
    (41, "twisted-steel-brick-path.enclvl", b.twisted_steel_brick_path, True, "v1"),
    (42, "twisted-steel-brick-path-upside-down.enclvl",
     b.twisted_steel_brick_path_upside_down, False, "v1"),
    (43, "water-forest-steel-blocked.enclvl", b.water_forest_steel_blocked, False, "v2"),
    (44, "crown-level1.enclvl", b.crown_level1, True, "v1"),
    (45, "brick-n-grass-stars.enclvl", b.brick_n_grass_stars, False, "v2"),
    (46, "arrow-beakers.enclvl", b.arrow_beakers, False, "v1"),
    (47, "www-vx-com-hs.enclvl", b.www_vx_com_hs, True, "v2"),
]

# Level set 0: scene "Map k" lays out map 19 + k.
SET0_FIRST_MAP = 20

# Most enemies on the map at once, where a level wants other than the default 4.
TANKS_AT_ONCE = {1: 2, 2: 3, 3: 3, 30: 5, 36: 5, 41: 5, 43: 5, 44: 6, 45: 5, 46: 5, 47: 6}


def tank_sequence(level, count=None):
    """Enemies of a level in sending order. Early levels send mostly type 1 (S); the share of the
    fast (s), power (C) and armoured (H) tanks grows through the set. Tanks 4, 11 and 18 flash."""
    t = (level - 1) / 46.0
    count = count or 14 + level // 4
    shares = {"S": 0.80 - 0.70 * t, "s": 0.15 + 0.10 * t, "C": 0.05 + 0.25 * t, "H": 0.35 * t}
    counts = {k: int(round(v * count)) for k, v in shares.items()}
    counts["S"] += count - sum(counts.values())
    tanks = [k for k in "SsCH" for _ in range(counts[k])]
    rng = random.Random(7000 + level)
    rng.shuffle(tanks)
    # the heaviest come last on the first levels, so a new player warms up
    if level <= 6:
        tanks.sort(key="SsCH".index)
    seq = "".join(("~" if i in (3, 10, 17) else "") + tank for i, tank in enumerate(tanks))
    # "E" marks the sequence of the levels that were remade from an earlier one
    return ("E" if level in (26, 27, 28, 29, 31, 33, 42) else "") + seq


def reserved(tool, v2):
    args = [tool, "reserved"] + (["--v2"] if v2 else [])
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout.split()


def clear_reserved(rows, mask):
    return ["".join("." if mask[r][c] != "." else ch for c, ch in enumerate(row))
            for r, row in enumerate(rows)]


def write(path, data, binary=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb" if binary else "w", newline="") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tool", required=True, help="path of the varnox2d-lvl program")
    tool = parser.parse_args().tool
    masks = {False: reserved(tool, False), True: reserved(tool, True)}
    written, seen = [], {}

    for level, name, design, v2, stored in SET1:
        rows = clear_reserved(design().rows(), masks[v2])
        key = "\n".join(rows)
        assert key not in seen, "level %d repeats level %d" % (level, seen.get(key, 0))
        seen[key] = level
        text = ("v2\r\n" if v2 else "") + "".join(r + "\r\n" for r in rows) + tank_sequence(level) + "\r\n"
        source = os.path.join(HERE, "set1", name)
        write(source, text)
        target = os.path.join(ROOT, "assets", "lvl", name)
        if stored == "plain":
            write(target, text)
        else:
            subprocess.run([tool, "encode", "--" + stored, source, target], check=True)
        written.append(target)

    values = {}
    for k, design in enumerate(designs_set0.MAPS, start=1):
        number = SET0_FIRST_MAP + k - 1
        rows = clear_reserved(design().rows(), masks[False])
        rows = [r.translate(str.maketrans("+#*~", "oQbw")) for r in rows]
        target = os.path.join(ROOT, "assets", "Maps", "map%d.txt" % number)
        write(target, "".join(r + "\n" for r in rows))
        written.append(target)
        # quotas per enemy type: more tanks, and more of the strong ones, level by level
        total = 14 + k
        strong = [total // 4, round(total * 0.03 * k), round(total * 0.025 * (k - 1))]
        quotas = [total - sum(strong)] + strong
        values["Map %d" % k] = {
            "map": number,
            "numOfBot_1": quotas[0], "numOfBot_2": quotas[1],
            "numOfBot_3": quotas[2], "numOfBot_4": quotas[3],
            "timeDelayGenbot": round(4.0 - 0.25 * (k - 1), 2),
        }
    write(os.path.join(ROOT, "assets", "values", "levelset0.json"), json.dumps(values, indent=2) + "\n")

    conf = ["// Level counts and enemies on the map at once (default 4). Read at start;",
            "// set reload_config=1 to re-read it at every level start. The _tanks keys",
            "// are looked up by level number in both level sets.",
            "level_set0_count=%d" % len(designs_set0.MAPS),
            "level_set1_count=%d" % len(SET1),
            "reload_config=0"]
    conf += ["level_set1_level%d_tanks=%d" % (n, t) for n, t in sorted(TANKS_AT_ONCE.items())]
    write(os.path.join(ROOT, "assets", "conf1.txt"), "\n".join(conf) + "\n")

    result = subprocess.run([tool, "check"] + written)
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()

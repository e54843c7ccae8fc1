"""Level set 0: the maps the "Map N" scenes lay out (assets/Maps/map<N>)."""
from maplib import Grid, full, symmetric


def outpost():
    # A small brick outpost in the middle and open ground around it.
    g = Grid()
    g.box(8, 8, 15, 17, "+").rect(8, 12, 8, 13, ".").rect(15, 12, 15, 13, ".")
    g.rect(11, 12, 12, 13, "#")
    for c0 in (2, 21):
        g.rect(5, c0, 16, c0 + 2, "+")
    return g


def twin_rivers():
    # Two rivers with fords, forest on the banks.
    g = Grid()
    for r0, fords in ((6, (3, 12, 21)), (14, (7, 17))):
        g.rect(r0, 0, r0 + 1, 25, "~")
        for c in fords:
            g.rect(r0, c, r0 + 1, c + 1, ".")
        g.rect(r0 - 1, 0, r0 - 1, 25, "*").rect(r0 + 2, 0, r0 + 2, 25, "*")
    return g


def checker():
    # A checkerboard of brick squares with rock on the diagonals.
    g = Grid()
    for i, r0 in enumerate(range(3, 19, 4)):
        for j, c0 in enumerate(range(0, 26, 4)):
            if (i + j) % 2 == 0:
                g.rect(r0, c0, r0 + 1, c0 + 1, "#" if i == j else "+")
    return g


def ring():
    # A steel ring with four brick gates around a forest yard.
    g = Grid()
    g.box(4, 3, 18, 22, "#").box(5, 4, 17, 21, "#")
    for r0, c0, r1, c1 in ((4, 11, 5, 14), (17, 11, 18, 14), (10, 3, 11, 4), (10, 21, 11, 22)):
        g.rect(r0, c0, r1, c1, "+")
    g.rect(9, 9, 13, 16, "*")
    return g


def zigzag():
    # Brick zigzags that make every lane bend.
    g = Grid()
    for r0 in (4, 11):
        for k in range(12):
            c = 2 * k + 1
            g.rect(r0 + (k % 2) * 2, c, r0 + (k % 2) * 2 + 1, c + 1, "+")
    g.rect(17, 5, 18, 8, "#").rect(17, 17, 18, 20, "#")
    return g


def islands():
    # Forest islands in a lake, linked by brick causeways.
    g = Grid()
    g.rect(5, 2, 16, 23, "~")
    for r0, c0 in ((6, 3), (6, 17), (12, 10)):
        g.rect(r0, c0, r0 + 3, c0 + 5, "*")
    g.rect(5, 9, 16, 10, "+").rect(5, 15, 16, 16, "+")
    g.rect(10, 2, 11, 23, "+")
    return g


def comb():
    # Teeth of brick hanging from a steel bar.
    g = Grid()
    g.rect(4, 2, 4, 23, "#").rect(4, 11, 4, 14, ".")
    for c0 in range(2, 24, 4):
        g.rect(5, c0, 11, c0 + 1, "+")
    for c0 in range(4, 22, 4):
        g.rect(14, c0, 18, c0 + 1, "+")
    return g


def lanes():
    # Long north-south lanes between brick walls, crossed by two forest belts.
    g = Grid()
    for c0 in (3, 8, 16, 21):
        g.rect(3, c0, 19, c0 + 1, "+")
    g.rect(8, 0, 9, 25, "*").rect(15, 0, 15, 25, "*")
    return g


def fortress():
    # A fortress of steel and brick; the way in is through brick only.
    g = Grid()
    g.box(6, 5, 16, 20, "#").box(7, 6, 15, 19, "+")
    g.rect(6, 11, 7, 14, "+").rect(16, 11, 16, 14, "+")
    g.rect(10, 10, 12, 15, "*")
    return g


def labyrinth():
    # A labyrinth of brick and steel, corridors two cells wide.
    return full([
        "..........................",
        "..........................",
        "..........................",
        "++++..++++++..++++++..++++",
        "......++..........++......",
        "..##..++..######..++..##..",
        "..##..............++..##..",
        "..++++++++..++++..++......",
        "..........++......++++++..",
        "++++..##..++..##..........",
        "......##......##..++++..++",
        "..++++++++..++++..++......",
        "..++..........++..++..##..",
        "..++..######..++......##..",
        "......##..........++++++..",
        "++++..##..++++++..........",
        "..........++......##..++++",
        "..++++....++..##..##......",
        "..........................",
        "..........................",
        "..........................",
        "..........................",
        "..........................",
        "..........................",
        "..........................",
        "..........................",
    ])


MAPS = [outpost, twin_rivers, checker, ring, zigzag, islands, comb, lanes, fortress, labyrinth]

"""Drawing helpers for the level generator: a 26 x 26 grid of level-file characters.

Cells: '+' brick, '#' rock, '*' forest, '~' water, '.' empty.
"""
import random

SIZE = 26
HALF = SIZE // 2
TILES = "+#*~"


class Grid:
    def __init__(self, rows=None):
        self.g = [list(r) for r in rows] if rows else [["."] * SIZE for _ in range(SIZE)]
        assert len(self.g) == SIZE and all(len(r) == SIZE for r in self.g), "grid must be 26x26"

    def copy(self):
        return Grid(["".join(r) for r in self.g])

    def rows(self):
        return ["".join(r) for r in self.g]

    def inside(self, r, c):
        return 0 <= r < SIZE and 0 <= c < SIZE

    def put(self, r, c, ch):
        if self.inside(r, c):
            self.g[r][c] = ch
        return self

    def rect(self, r0, c0, r1, c1, ch):
        """Filled rectangle, corners included."""
        for r in range(min(r0, r1), max(r0, r1) + 1):
            for c in range(min(c0, c1), max(c0, c1) + 1):
                self.put(r, c, ch)
        return self

    def box(self, r0, c0, r1, c1, ch):
        """Outline of a rectangle."""
        for c in range(c0, c1 + 1):
            self.put(r0, c, ch).put(r1, c, ch)
        for r in range(r0, r1 + 1):
            self.put(r, c0, ch).put(r, c1, ch)
        return self

    def stamp(self, r0, c0, art, keep="."):
        """Copies art (list of strings) with its top-left at (r0, c0); `keep` chars leave the cell."""
        for dr, line in enumerate(art):
            for dc, ch in enumerate(line):
                if ch not in keep:
                    self.put(r0 + dr, c0 + dc, ch)
        return self

    def mirror(self):
        """Right half becomes the mirror image of the left half ("cut and mirrored")."""
        for r in range(SIZE):
            for c in range(HALF):
                self.g[r][SIZE - 1 - c] = self.g[r][c]
        return self

    def flip_vertical(self):
        self.g.reverse()
        return self

    def flip_horizontal(self):
        for row in self.g:
            row.reverse()
        return self

    def replace(self, old, new, where=lambda r, c: True):
        for r in range(SIZE):
            for c in range(SIZE):
                if self.g[r][c] == old and where(r, c):
                    self.g[r][c] = new
        return self

    def forested(self, seed, density=0.35):
        """Plants forest on part of the empty cells, in 2 x 2 clumps so it reads as groves."""
        rng = random.Random(seed)
        for r in range(0, SIZE, 2):
            for c in range(0, SIZE, 2):
                if rng.random() < density:
                    for dr in (0, 1):
                        for dc in (0, 1):
                            if self.g[r + dr][c + dc] == ".":
                                self.g[r + dr][c + dc] = "*"
        return self


def symmetric(half_rows):
    """A grid from 26 rows of 13 characters, mirrored about the middle."""
    assert len(half_rows) == SIZE, "need 26 half rows, got %d" % len(half_rows)
    rows = []
    for i, h in enumerate(half_rows):
        assert len(h) == HALF, "half row %d has %d characters: %r" % (i, len(h), h)
        rows.append(h + h[::-1])
    return Grid(rows)


def full(rows):
    for i, r in enumerate(rows):
        assert len(r) == SIZE, "row %d has %d characters: %r" % (i, len(r), r)
    return Grid(rows)

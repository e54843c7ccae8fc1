"""Small pixel canvas with the drawing primitives our sprites are built from.

Everything is integer pixels with straight RGBA colours. Light comes from the
top left in every sprite, so shaded shapes put their light edge up/left and
their dark edge down/right.
"""
import math


def rgb(hexstr, a=255):
    hexstr = hexstr.lstrip("#")
    return (int(hexstr[0:2], 16), int(hexstr[2:4], 16), int(hexstr[4:6], 16), a)


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


class Ramp:
    """Five shades of one material: outline, dark, mid, light, highlight."""

    def __init__(self, o, d, m, l, h):
        self.o, self.d, self.m, self.l, self.h = (rgb(v) for v in (o, d, m, l, h))

    def shades(self):
        return [self.o, self.d, self.m, self.l, self.h]


def hash01(x, y, seed=0):
    """Deterministic pixel hash in [0, 1)."""
    n = (x * 374761393 + y * 668265263 + seed * 2246822519 + 0x9E3779B9) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    n ^= n >> 16
    return n / 4294967296.0


def value_noise(x, y, seed=0):
    """Smooth noise in [0, 1) from the pixel hash on a unit lattice."""
    x0, y0 = math.floor(x), math.floor(y)
    fx, fy = x - x0, y - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = hash01(x0, y0, seed)
    b = hash01(x0 + 1, y0, seed)
    c = hash01(x0, y0 + 1, seed)
    d = hash01(x0 + 1, y0 + 1, seed)
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy


CLEAR = (0, 0, 0, 0)


class Img:
    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.p = [fill] * (w * h)

    # --- pixel access -------------------------------------------------
    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        if not self.inside(x, y):
            return CLEAR
        return self.p[y * self.w + x]

    def set(self, x, y, c):
        if self.inside(x, y):
            self.p[y * self.w + x] = c

    def put(self, x, y, c):
        """Alpha-composite c over the pixel."""
        if not self.inside(x, y) or c[3] == 0:
            return
        if c[3] == 255:
            self.p[y * self.w + x] = c
            return
        d = self.p[y * self.w + x]
        sa = c[3] / 255.0
        da = d[3] / 255.0
        oa = sa + da * (1 - sa)
        if oa <= 0:
            self.p[y * self.w + x] = CLEAR
            return
        out = tuple(int(round((c[i] * sa + d[i] * da * (1 - sa)) / oa)) for i in range(3))
        self.p[y * self.w + x] = (out[0], out[1], out[2], int(round(oa * 255)))

    def opaque(self, x, y):
        return self.get(x, y)[3] > 0

    # --- shapes -------------------------------------------------------
    def rect(self, x0, y0, x1, y1, c, blend=False):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                (self.put if blend else self.set)(x, y, c)

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x, y1, c)

    def line(self, x0, y0, x1, y1, c, blend=False):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            (self.put if blend else self.set)(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c, blend=False):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    (self.put if blend else self.set)(x, y, c)

    def ring(self, cx, cy, r0, r1, c, blend=False):
        for y in range(int(cy - r1) - 1, int(cy + r1) + 2):
            for x in range(int(cx - r1) - 1, int(cx + r1) + 2):
                d2 = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
                if r0 * r0 <= d2 <= r1 * r1:
                    (self.put if blend else self.set)(x, y, c)

    def polygon(self, pts, c, blend=False):
        """Fill a polygon given in pixel-centre coordinates (even-odd rule)."""
        ys = [p[1] for p in pts]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    (self.put if blend else self.set)(x, y, c)

    # --- whole-image helpers -------------------------------------------
    def blit(self, src, dx, dy):
        for y in range(src.h):
            for x in range(src.w):
                self.put(x + dx, y + dy, src.p[y * src.w + x])

    def copy(self):
        o = Img(self.w, self.h)
        o.p = list(self.p)
        return o

    def mirror_x(self):
        o = Img(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                o.p[y * self.w + x] = self.p[y * self.w + (self.w - 1 - x)]
        return o

    def outline(self, c, diagonal=False):
        """Ring every opaque shape with c on the transparent side."""
        src = list(self.p)
        nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            nb += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if src[y * self.w + x][3] != 0:
                    continue
                for ox, oy in nb:
                    xx, yy = x + ox, y + oy
                    if 0 <= xx < self.w and 0 <= yy < self.h and src[yy * self.w + xx][3] > 0:
                        self.p[y * self.w + x] = c
                        break

    def recolor(self, mapping):
        """Swap exact colours (used to repaint a tank in another ramp)."""
        self.p = [mapping.get(c, c) for c in self.p]

    def scale_alpha(self, f):
        self.p = [(r, g, b, int(round(a * f))) for r, g, b, a in self.p]


# --- shaded primitives ----------------------------------------------------

def box(img, x0, y0, x1, y1, R, corner=1, outline=True):
    """A bevelled plate: outline rim, light top/left, dark bottom/right.

    corner cuts the corners diagonally by that many pixels."""
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        return min(x - x0, x1 - x) + min(y - y0, y1 - y) >= corner

    def edge(x, y, test):
        return any(not test(x + ox, y + oy) for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)))

    def inner(x, y):
        return inside(x, y) and not edge(x, y, inside)

    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if not inside(x, y):
                continue
            if not outline:
                img.set(x, y, R.m)
            elif edge(x, y, inside):
                img.set(x, y, R.o)
            elif edge(x, y, inner):
                dl, dr, dt, db = x - x0, x1 - x, y - y0, y1 - y
                img.set(x, y, R.l if min(dt, dl) <= min(db, dr) else R.d)
            else:
                img.set(x, y, R.m)


def ball(img, cx, cy, r, R, outline=True, lx=-0.6, ly=-0.8):
    """A shaded sphere-ish disc lit from the top left."""
    for y in range(int(cy - r) - 1, int(cy + r) + 2):
        for x in range(int(cx - r) - 1, int(cx + r) + 2):
            dx, dy = (x + 0.5 - cx) / r, (y + 0.5 - cy) / r
            d = math.sqrt(dx * dx + dy * dy)
            if d > 1.0:
                continue
            if outline and d > (r - 1.0) / r:
                img.set(x, y, R.o)
                continue
            s = -(dx * lx + dy * ly) * d
            if s > 0.5:
                c = R.h
            elif s > 0.18:
                c = R.l
            elif s > -0.4:
                c = R.m
            else:
                c = R.d
            img.set(x, y, c)

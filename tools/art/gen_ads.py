"""House-ad creatives: banners, interstitials and the frames of the rewarded videos.

Called by gen_sprites.py, which writes them with the other sprites. They promote the game's
own features with its own sprites. Full-screen pieces are 320x180 (shown 4x on a 1280x720
screen); the ad screen lays a text strip over the bottom 38 px and its countdown and close
button over the top corners, so the picture keeps to the middle. Banners are 320x50 with the
art on the left: the headline is drawn over their right-hand side.
"""
import math

import gen_sprites as S
from canvas import Img, box, hash01, mix, rgb, with_alpha

W, H = 320, 180
VIDEO_FPS = 4.0


def rot90(img, turns):
    """The image turned clockwise by turns x 90 degrees (square images)."""
    out = img
    for _ in range(turns % 4):
        src, n = out, out.w
        out = Img(n, n)
        for y in range(n):
            for x in range(n):
                out.p[x * n + (n - 1 - y)] = src.p[y * n + x]
    return out


def backdrop(w, h, top, bottom, seed):
    """A vertical gradient with a faint cell grid, like the battlefield seen from above."""
    img = Img(w, h)
    for y in range(h):
        row = mix(top, bottom, y / max(1, h - 1))
        for x in range(w):
            c = row
            if x % 16 == 0 or y % 16 == 0:
                c = mix(c, rgb("#000000"), 0.25)
            elif hash01(x, y, seed) < 0.03:
                c = mix(c, rgb("#ffffff"), 0.08)
            img.p[y * w + x] = c
    return img


def brick_row(img, x0, y, cells):
    tile = S.brick_tile()
    for i in range(cells):
        img.blit(tile, x0 + 16 * i, y)


def glow(img, cx, cy, r, c, strength=0.6):
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            d = math.hypot(x - cx, y - cy) / r
            if d < 1 and img.inside(x, y):
                img.p[y * img.w + x] = mix(img.p[y * img.w + x], c, strength * (1 - d) ** 2)


def shell_trail(img, x, y0, y1, c):
    for y in range(min(y0, y1), max(y0, y1) + 1):
        img.put(x, y, with_alpha(c, 140))
    img.rect(x - 1, y1 - 2, x + 1, y1 + 2, c)


def fort(img, cx, by):
    """The base behind its brick ring, bottom centre at (cx, by)."""
    tile = S.brick_tile()
    for gx in (-2, -1, 0, 1):
        img.blit(tile, cx + 16 * gx, by - 48)
    for gy in (-2, -1):
        img.blit(tile, cx - 32, by + 16 * gy)
        img.blit(tile, cx + 16, by + 16 * gy)
    img.blit(S.base_sprite(), cx - 16, by - 32)


def defence_frame(f):
    """Enemy tanks roll down on the base; the player's tank holds the line and fires."""
    img = backdrop(W, H, rgb("#10141c"), rgb("#1a1410"), 11)
    brick_row(img, 16, 96, 3)
    brick_row(img, 256, 96, 3)
    fort(img, 160, 138)
    down = rot90(S.enemy_tank(1, S.STEEL, S.ENEMY_TREAD, S.ENEMY_GUN, f % 2), 2)
    heavy = rot90(S.enemy_tank(4, S.ARMOUR[4], S.ENEMY_TREAD, S.ENEMY_GUN, f % 2), 2)
    img.blit(down, 56, 8 + 6 * f)
    img.blit(heavy, 232, 2 + 4 * f)
    hero = S.player_tank(2, f % 2)
    img.blit(hero, 104, 92)
    # the player's shell climbs towards the first enemy; it bursts on the last frames
    if f < 6:
        shell_trail(img, 120, 88 - 10 * f, 80 - 10 * f, rgb("#ffd84a"))
    else:
        blast = S.explosion_frames()[min(4, f - 6 + 1)]
        img.blit(blast, 88 - 16, 30 + 6 * f - 30)
    # an enemy shell comes down at the wall
    shell_trail(img, 248, 40 + 8 * f, 46 + 8 * f, rgb("#ff4a2a"))
    glow(img, 160, 120, 26, rgb("#ffd84a"), 0.25 + 0.1 * (f % 2))
    return img


def upgrade_frame(f):
    """Four tank levels in a row; the star travels from one to the next and lights it up."""
    img = backdrop(W, H, rgb("#141a28"), rgb("#0c0e14"), 23)
    lit = (f // 2) % 4
    for level in range(1, 5):
        x = 40 + 64 * (level - 1)
        plate = Img(44, 44)
        box(plate, 0, 0, 43, 43, S.UI if level - 1 != lit else S.GOLD, corner=4)
        img.blit(plate, x - 6, 70)
        img.blit(S.player_tank(level, f % 2), x, 76)
        if level - 1 == lit:
            glow(img, x + 16, 92, 30, rgb("#fff6b0"), 0.45)
    star = S.item_upgrade()
    sx = 40 + 64 * lit + (16 if f % 2 else 0)
    img.blit(star, sx, 26 - 4 * (f % 2))
    for i in range(3):
        img.put(sx + 8 + 8 * i, 62 - 3 * ((f + i) % 3), rgb("#fff6b0"))
    return img


def phones_frame(f):
    """A big screen with the battlefield, and two phones joining it over the air."""
    img = backdrop(W, H, rgb("#101626"), rgb("#0a0c12"), 31)
    tv = Img(150, 96)
    box(tv, 0, 0, 149, 95, S.UI, corner=3)
    tv.rect(6, 6, 143, 89, rgb("#06070a"))
    tile = S.brick_tile()
    for gx in range(3):
        tv.blit(tile, 20 + 16 * gx, 20)
        tv.blit(tile, 90 + 16 * gx, 52)
    tv.blit(S.player_tank(1, 0), 30, 50)
    tv.blit(rot90(S.enemy_tank(2, S.STEEL, S.ENEMY_TREAD, S.ENEMY_GUN, 0), 2), 100, 12)
    img.blit(tv, 85, 20)
    img.rect(150, 116, 169, 122, S.UI.d)
    for side, px in ((0, 22), (1, 262)):
        phone = Img(36, 64)
        box(phone, 0, 0, 35, 63, S.ROCK, corner=4)
        phone.rect(4, 6, 31, 57, rgb("#0c1220"))
        phone.disc(12, 40, 6, S.UI.l)
        phone.disc(12, 40, 3, S.UI.h)
        phone.disc(25, 44, 4, rgb("#d83a2a") if side == 0 else rgb("#3ac84a"))
        phone.rect(8, 12, 27, 22, S.PLAYER.m if side == 0 else rgb("#6ad45a"))
        img.blit(phone, px, 40)
    # radio arcs between the phones and the screen, pulsing outwards
    for i in range(3):
        r = 10 + 9 * i + (4 if f % 2 else 0)
        for a in range(-40, 41, 4):
            t = math.radians(a)
            for cx, sgn in ((62, 1), (258, -1)):
                x = int(cx + sgn * r * math.cos(t))
                y = int(72 + r * math.sin(t))
                img.put(x, y, with_alpha(S.GOLD.l, 220 - 50 * i))
    return img


def items_frame(f):
    """The six power-ups on plates, and a flashing tank that carries one."""
    img = backdrop(W, H, rgb("#1a1020"), rgb("#0c0a10"), 41)
    items = [S.item_upgrade(), S.item_shield(), S.item_life(), S.item_wall(), S.item_bomb(), S.item_clock()]
    for i, item in enumerate(items):
        x = 28 + 46 * i
        y = 84 + (3 if (i + f) % 2 else 0)
        img.blit(item, x, y)
    flashing = (S.enemy_tank(3, S.FLASH, S.ENEMY_TREAD, S.FLASH_GUN, f % 2) if f % 2 == 0
                else S.enemy_tank(3, S.STEEL, S.ENEMY_TREAD, S.ENEMY_GUN, f % 2))
    img.blit(rot90(flashing, 2), 144, 24)
    glow(img, 160, 40, 28, rgb("#ff6a4a"), 0.35 if f % 2 == 0 else 0.1)
    return img


def banner_sets(f):
    img = backdrop(320, 50, rgb("#2a1a10"), rgb("#120c08"), 51)
    for n, x in enumerate((6, 52)):
        thumb = Img(40, 40)
        box(thumb, 0, 0, 39, 39, S.STONE if n == 0 else S.ROCK, corner=3)
        thumb.rect(4, 4, 35, 35, rgb("#06070a"))
        for gx in range(4):
            for gy in range(4):
                if hash01(gx, gy, 60 + n) < 0.45:
                    thumb.rect(5 + 8 * gx, 5 + 8 * gy, 10 + 8 * gx, 10 + 8 * gy, S.BRICK.m if n == 0 else S.ROCK.l)
        img.blit(thumb, x, 5)
    img.blit(S.base_sprite(), 100, 9)
    return img


def banner_coop(f):
    img = backdrop(320, 50, rgb("#102a18"), rgb("#08120c"), 61)
    one = rot90(S.player_tank(3, 0), 1)
    two = one.copy()
    two.p = [(int(r * 0.55), min(255, int(g * 1.05)), int(b * 0.45), a) for r, g, b, a in two.p]
    img.blit(one, 10, 9)
    img.blit(two, 48, 9)
    shell_trail(img, 96, 25, 25, rgb("#ffd84a"))
    img.blit(S.icon_flag(), 110, 9)
    return img


def add(out):
    """Adds every creative to the generator's output."""
    frames = 8
    out.add("ad_video_defence", [defence_frame(f) for f in range(frames)], VIDEO_FPS,
            note="house ad: rewarded video, the base under attack")
    out.add("ad_video_upgrade", [upgrade_frame(f) for f in range(frames)], VIDEO_FPS,
            note="house ad: rewarded video, the four tank levels")
    out.add("ad_inter_phones", [phones_frame(f) for f in range(2)], 2.0, note="house ad: interstitial, phones as gamepads")
    out.add("ad_inter_items", [items_frame(f) for f in range(2)], 2.0, note="house ad: interstitial, the power-ups")
    out.add("ad_banner_sets", banner_sets(0), note="house ad: banner, the two level sets")
    out.add("ad_banner_coop", banner_coop(0), note="house ad: banner, two-player co-op")

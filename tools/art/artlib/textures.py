"""School surfaces and props: walls, floors, ceilings, doors, signs, machines."""

import math
import random

from PIL import Image, ImageFilter

from .common import (OUTLINE, Pen, apply_tone, grain, mix, rgba, shade, speckle, value_noise)

# ---------------------------------------------------------------------------
# helpers


def _toned(img, seed, cells=8, strength=0.35, grain_amount=10):
    w, h = img.size
    n = value_noise(w, h, cells, seed, 0.25, 0.75)
    img = apply_tone(img, n, strength)
    g = grain(w, h, seed + 1, grain_amount)
    return apply_tone(img, g, 1.0)


def _bricks(w, h, bw, bh, mortar, colours, seed, stagger=True, mortar_w=2, bevel=True):
    """A running-bond brick or block pattern that tiles both ways."""
    rng = random.Random(seed)
    p = Pen(w, h, mortar)
    rows = h // bh
    cols = w // bw
    for r in range(rows):
        off = (bw // 2) if (stagger and r % 2) else 0
        for c in range(-1, cols + 1):
            x0 = c * bw + off
            col = colours[rng.randrange(len(colours))]
            col = shade(col, 0.9 + rng.random() * 0.18)
            b = (x0 + mortar_w / 2, r * bh + mortar_w / 2, x0 + bw - mortar_w / 2, (r + 1) * bh - mortar_w / 2)
            p.rect(b, fill=col)
            if bevel:
                p.rect((b[0], b[1], b[2], b[1] + 1.5), fill=shade(col, 1.12))
                p.rect((b[0], b[3] - 1.5, b[2], b[3]), fill=shade(col, 0.8))
    return p.result()


# ---------------------------------------------------------------------------
# walls


def wall_hallway():
    w, h = 256, 256
    blocks = _bricks(w, 160, 64, 32, (196, 190, 176), [(236, 230, 212), (230, 224, 204), (240, 236, 220)], 11)
    p = Pen(w, h)
    p.img.paste(blocks.resize((w * 4, 160 * 4), Image.NEAREST), (0, 0))
    # the coloured stripe: thin red line, broad teal band, glazed lower tiles
    p.rect((0, 160, w, 164), fill=(170, 40, 44))
    p.rect((0, 164, w, 192), fill=(32, 120, 136))
    p.rect((0, 192, w, 196), fill=(170, 40, 44))
    p.rect((0, 196, w, 247), fill=(80, 96, 100))
    for i in range(0, w, 32):
        p.rect((i + 1, 197, i + 31, 246), fill=(120, 166, 176))
        p.rect((i + 1, 197, i + 31, 199), fill=(160, 200, 208))
    p.rect((0, 247, w, 256), fill=(62, 48, 40))
    p.rect((0, 247, w, 249), fill=(92, 72, 60))
    return _toned(p.result(), 12, 8, 0.25, 6)


def wall_classroom():
    w, h = 256, 256
    p = Pen(w, h, (214, 226, 176))
    # chair rail
    p.rect((0, 150, w, 160), fill=(150, 104, 62))
    p.rect((0, 150, w, 152), fill=(186, 140, 92))
    p.rect((0, 158, w, 160), fill=(110, 74, 42))
    # lower wood panelling
    for i in range(0, w, 32):
        p.rect((i, 160, i + 32, 246), fill=(176, 128, 80))
        p.rect((i + 4, 166, i + 28, 240), fill=(164, 118, 72))
        p.rect((i + 4, 166, i + 28, 168), fill=(130, 90, 52))
        p.rect((i + 4, 238, i + 28, 240), fill=(196, 150, 100))
        p.rect((i, 160, i + 1, 246), fill=(128, 88, 50))
    p.rect((0, 246, w, 256), fill=(70, 52, 40))
    img = p.result()
    return _toned(img, 21, 6, 0.3, 7)


def wall_faculty():
    w, h = 256, 256
    p = Pen(w, h, (226, 214, 190))
    for i in range(0, w, 32):
        p.rect((i, 0, i + 14, 150), fill=(150, 48, 58))
        p.rect((i + 19, 0, i + 21, 150), fill=(176, 150, 96))
    # small gold fleur dots in the cream stripes
    for i in range(0, w, 32):
        for j in range(12, 150, 32):
            p.circle((i + 24 + 2, j), 1.6, fill=(180, 150, 90))
    p.rect((0, 150, w, 162), fill=(92, 54, 30))
    p.rect((0, 150, w, 153), fill=(130, 82, 48))
    for i in range(0, w, 64):
        p.rect((i, 162, i + 64, 246), fill=(112, 66, 36))
        p.rrect((i + 6, 170, i + 58, 238), 3, fill=(124, 76, 42), outline=(84, 48, 24), width=2)
    p.rect((0, 246, w, 256), fill=(50, 32, 22))
    return _toned(p.result(), 31, 6, 0.3, 7)


def wall_brick_entrance():
    w, h = 256, 256
    img = _bricks(w, h, 64, 32, (178, 170, 160),
                  [(168, 58, 44), (150, 50, 40), (182, 72, 52), (140, 44, 36), (160, 66, 50)], 41)
    img = speckle(img, 42, 900, [(120, 40, 30), (200, 110, 90), (100, 30, 26)])
    return _toned(img, 43, 8, 0.25, 12)


def lockers():
    w, h = 256, 256
    p = Pen(w, h, (60, 70, 84))
    cols = [(64, 110, 170), (60, 104, 164)]
    for i in range(4):
        x0 = i * 64
        c = cols[i % 2]
        p.rect((x0 + 2, 4, x0 + 62, 250), fill=c)
        p.rect((x0 + 2, 4, x0 + 4, 250), fill=shade(c, 1.2))
        p.rect((x0 + 60, 4, x0 + 62, 250), fill=shade(c, 0.7))
        for j in range(5):
            y = 20 + j * 6
            p.rect((x0 + 16, y, x0 + 48, y + 3), fill=shade(c, 0.55))
        p.rect((x0 + 46, 120, x0 + 52, 150), fill=(190, 196, 204))
        p.rect((x0 + 46, 120, x0 + 52, 122), fill=(230, 234, 240))
        p.rrect((x0 + 24, 60, x0 + 40, 70), 2, fill=(220, 220, 200))
        p.text((x0 + 32, 65), str(101 + i), 7, (40, 40, 40))
        for j in range(5):
            y = 212 + j * 6
            p.rect((x0 + 16, y, x0 + 48, y + 3), fill=shade(c, 0.55))
    return _toned(p.result(), 51, 8, 0.2, 6)


# ---------------------------------------------------------------------------
# floors and ceilings


def floor_tiles():
    w, h = 256, 256
    p = Pen(w, h, (120, 120, 120))
    a = (228, 224, 212)
    b = (90, 110, 140)
    for i in range(4):
        for j in range(4):
            c = a if (i + j) % 2 == 0 else b
            p.rect((i * 64 + 1, j * 64 + 1, i * 64 + 63, j * 64 + 63), fill=c)
    img = p.result()
    img = speckle(img, 61, 2200, [(170, 166, 156), (250, 248, 240), (60, 76, 100), (140, 150, 170)])
    return _toned(img, 62, 8, 0.18, 8)


def floor_carpet():
    w, h = 256, 256
    p = Pen(w, h, (58, 84, 132))
    for i in range(0, w, 32):
        for j in range(0, h, 32):
            cx, cy = i + 16, j + 16
            p.poly([(cx, cy - 6), (cx + 6, cy), (cx, cy + 6), (cx - 6, cy)], fill=(74, 102, 150))
            p.circle((i, j), 1.5, fill=(150, 60, 64))
    img = p.result()
    img = apply_tone(img, grain(w, h, 71, 40), 1.0)
    img = img.filter(ImageFilter.SMOOTH)
    return _toned(img, 72, 16, 0.2, 14)


def floor_wood():
    w, h = 256, 256
    rng = random.Random(81)
    p = Pen(w, h, (90, 58, 32))
    for j in range(0, h, 32):
        off = rng.randrange(0, 256)
        for k in range(-1, 3):
            x0 = off + k * 128
            col = shade((150, 100, 58), 0.85 + rng.random() * 0.25)
            for x in (x0 % w - w, x0 % w):
                p.rect((x + 1, j + 1, x + 127, j + 31), fill=col)
    img = p.result()
    streak = value_noise(w, h, (4, 64), 82, 0.2, 0.8)
    return _toned(apply_tone(img, streak, 0.35), 83, 8, 0.15, 6)


def _ceiling_base(p, w, h, seed):
    rng = random.Random(seed)
    for i in range(0, w, 128):
        for j in range(0, h, 128):
            p.rect((i + 2, j + 2, i + 126, j + 126), fill=(232, 230, 222))
    for _ in range(500):
        x = rng.uniform(0, w)
        y = rng.uniform(0, h)
        if int(x) % 128 < 4 or int(y) % 128 < 4:
            continue
        p.circle((x, y), 0.9, fill=(180, 176, 168))


def ceiling_tiles():
    w, h = 256, 256
    p = Pen(w, h, (176, 176, 170))
    _ceiling_base(p, w, h, 91)
    return _toned(p.result(), 92, 6, 0.15, 6)


def ceiling_light():
    w, h = 256, 256
    p = Pen(w, h, (176, 176, 170))
    _ceiling_base(p, w, h, 93)
    p.rect((18, 34, 238, 222), fill=(200, 200, 196))
    p.rect((24, 40, 232, 216), fill=(250, 252, 255))
    for i in range(48, 216, 24):
        p.rect((24, i, 232, i + 1), fill=(222, 228, 236))
    for i in range(50, 232, 26):
        p.rect((i, 40, i + 1, 216), fill=(222, 228, 236))
    img = p.result()
    return img


# ---------------------------------------------------------------------------
# doors


DOOR_WOOD = (150, 98, 56)
FRAME = (96, 100, 108)


def _door_panel(p, x0, y0, x1, y1, wood=DOOR_WOOD, window=True, handle_left=False):
    p.rect((x0, y0, x1, y1), fill=wood)
    p.rect((x0, y0, x0 + 3, y1), fill=shade(wood, 1.15))
    p.rect((x1 - 3, y0, x1, y1), fill=shade(wood, 0.8))
    # wood grain
    rng = random.Random(int(x0 * 7 + y0))
    for _ in range(26):
        x = rng.uniform(x0 + 6, x1 - 6)
        p.line([(x, y0 + 4), (x + rng.uniform(-3, 3), y1 - 4)], shade(wood, 0.9), 0.8, round_caps=False)
    if window:
        wx0, wx1 = x0 + (x1 - x0) * 0.3, x0 + (x1 - x0) * 0.7
        p.rect((wx0 - 3, y0 + 24, wx1 + 3, y0 + 96), fill=(70, 70, 76))
        p.rect((wx0, y0 + 27, wx1, y0 + 93), fill=(150, 190, 214))
        p.poly([(wx0, y0 + 60), (wx0 + 12, y0 + 27), (wx0 + 20, y0 + 27), (wx0, y0 + 80)], fill=(200, 226, 240))
    hx = x0 + 12 if handle_left else x1 - 14
    p.rrect((hx - 4, y0 + 120, hx + 4, y0 + 148), 3, fill=(200, 190, 150))
    p.circle((hx, y0 + 134), 6, fill=(220, 206, 140), outline=(120, 100, 60), width=1.5)
    p.rect((x0 + 4, y1 - 30, x1 - 4, y1 - 4), fill=(176, 180, 186))
    p.rect((x0 + 4, y1 - 30, x1 - 4, y1 - 28), fill=(210, 214, 220))


def door_classroom_closed():
    w, h = 128, 256
    p = Pen(w, h, FRAME)
    p.rect((0, 0, w, 8), fill=shade(FRAME, 1.2))
    _door_panel(p, 10, 10, 118, 256)
    return _toned(p.result(), 101, 6, 0.15, 5)


def door_classroom_open():
    w, h = 128, 256
    p = Pen(w, h, FRAME)
    p.rect((0, 0, w, 8), fill=shade(FRAME, 1.2))
    # the room beyond: dim classroom wall, floor and a desk corner
    p.rect((10, 10, 118, 256), fill=(96, 104, 80))
    p.rect((10, 170, 118, 256), fill=(60, 72, 100))
    p.poly([(10, 170), (118, 170), (118, 256), (10, 256)], fill=(52, 66, 98))
    p.rect((50, 150, 118, 160), fill=(120, 84, 50))
    p.rect((56, 160, 60, 200), fill=(80, 80, 84))
    p.rect((108, 160, 112, 200), fill=(80, 80, 84))
    p.rect((20, 40, 70, 80), fill=(40, 80, 50))
    p.rect((20, 40, 70, 42), fill=(120, 84, 50))
    # the door seen edge-on, swung inward against the left jamb
    p.poly([(10, 10), (34, 22), (34, 244), (10, 256)], fill=shade(DOOR_WOOD, 0.75))
    p.poly([(10, 10), (34, 22), (34, 26), (10, 16)], fill=shade(DOOR_WOOD, 1.0))
    p.rect((24, 130, 30, 138), fill=(220, 206, 140))
    img = p.result()
    return _toned(img, 102, 6, 0.12, 5)


def door_classroom_locked():
    w, h = 128, 256
    p = Pen(w, h, FRAME)
    p.rect((0, 0, w, 8), fill=shade(FRAME, 1.2))
    _door_panel(p, 10, 10, 118, 256)
    p.rrect((22, 104, 106, 124), 3, fill=(200, 30, 36), outline=(250, 240, 240), width=2)
    p.text((64, 114), "LOCKED", 12, (255, 255, 255))
    # padlock over the handle
    p.arc((94, 130, 114, 152), 180, 360, (90, 90, 96), 4)
    p.rrect((90, 140, 118, 162), 3, fill=(200, 160, 40), outline=OUTLINE, width=1.5)
    p.circle((104, 150), 3, fill=OUTLINE)
    return _toned(p.result(), 103, 6, 0.15, 5)


SWING_COL = (60, 120, 170)


def _swing_leaf(p, x0, x1, col, lockbar=False):
    p.rect((x0, 16, x1, 256), fill=col)
    p.rect((x0, 16, x0 + 3, 256), fill=shade(col, 1.2))
    p.rect((x1 - 3, 16, x1, 256), fill=shade(col, 0.75))
    p.rect((x0 + 18, 34, x1 - 18, 132), fill=(48, 48, 54))
    p.rect((x0 + 21, 37, x1 - 21, 129), fill=(160, 196, 216))
    p.poly([(x0 + 21, 80), (x0 + 40, 37), (x0 + 52, 37), (x0 + 21, 104)], fill=(206, 228, 240))
    for y in range(45, 129, 12):
        p.line([(x0 + 21, y), (x1 - 21, y + 8)], (140, 176, 196), 0.6, round_caps=False)
    p.rect((x0 + 12, 150, x1 - 12, 162), fill=(200, 204, 210))
    p.rect((x0 + 12, 150, x1 - 12, 152), fill=(236, 238, 242))
    p.rect((x0 + 6, 226, x1 - 6, 252), fill=(170, 174, 180))


def door_swing_closed():
    w, h = 256, 256
    p = Pen(w, h, FRAME)
    p.rect((0, 0, w, 16), fill=shade(FRAME, 1.2))
    _swing_leaf(p, 8, 127, SWING_COL)
    _swing_leaf(p, 129, 248, SWING_COL)
    p.rect((127, 16, 129, 256), fill=(30, 30, 34))
    return _toned(p.result(), 111, 6, 0.15, 5)


def door_swing_open():
    w, h = 256, 256
    p = Pen(w, h, FRAME)
    p.rect((0, 0, w, 16), fill=shade(FRAME, 1.2))
    # the hallway beyond, in perspective
    p.rect((8, 16, 248, 256), fill=(200, 196, 180))
    p.poly([(8, 256), (248, 256), (160, 170), (96, 170)], fill=(150, 150, 160))
    p.poly([(8, 16), (248, 16), (160, 110), (96, 110)], fill=(220, 220, 214))
    p.poly([(8, 16), (96, 110), (96, 170), (8, 256)], fill=(214, 208, 190))
    p.poly([(248, 16), (160, 110), (160, 170), (248, 256)], fill=(206, 200, 182))
    p.poly([(8, 200), (96, 160), (96, 166), (8, 214)], fill=(32, 120, 136))
    p.poly([(248, 200), (160, 160), (160, 166), (248, 214)], fill=(32, 120, 136))
    p.rect((96, 110, 160, 170), fill=(170, 166, 150))
    p.rect((116, 128, 140, 170), fill=(90, 140, 180))
    # both leaves swung away, seen nearly edge-on
    p.poly([(8, 16), (40, 40), (40, 236), (8, 256)], fill=shade(SWING_COL, 0.8))
    p.poly([(248, 16), (216, 40), (216, 236), (248, 256)], fill=shade(SWING_COL, 0.7))
    p.poly([(14, 40), (32, 52), (32, 110), (14, 104)], fill=(140, 176, 196))
    p.poly([(242, 40), (224, 52), (224, 110), (242, 104)], fill=(130, 166, 186))
    return _toned(p.result(), 112, 6, 0.12, 5)


def door_swing_locked():
    w, h = 256, 256
    p = Pen(w, h, FRAME)
    p.rect((0, 0, w, 16), fill=shade(FRAME, 1.2))
    _swing_leaf(p, 8, 127, SWING_COL)
    _swing_leaf(p, 129, 248, SWING_COL)
    p.rect((127, 16, 129, 256), fill=(30, 30, 34))
    # yellow lock bar across both push bars, with a big padlock
    p.rect((8, 146, 248, 166), fill=(240, 200, 30))
    for x in range(8, 248, 24):
        p.poly([(x, 146), (x + 12, 146), (x + 4, 166), (x - 8, 166)], fill=(40, 40, 40))
    p.rect((8, 146, 248, 166), outline=OUTLINE, width=2)
    p.arc((110, 146, 146, 190), 180, 360, (120, 120, 126), 6)
    p.rrect((102, 166, 154, 206), 5, fill=(250, 210, 40), outline=OUTLINE, width=2.5)
    p.circle((128, 182), 5, fill=OUTLINE)
    p.rect((126, 184, 130, 196), fill=OUTLINE)
    return _toned(p.result(), 113, 6, 0.12, 5)


# ---------------------------------------------------------------------------
# signs


def _plaque(w, h, text, bg, fg, border, size=None, sub=None):
    p = Pen(w, h)
    p.rrect((1, 1, w - 1, h - 1), 8, fill=border)
    p.rrect((5, 5, w - 5, h - 5), 5, fill=bg)
    for x, y in ((10, 10), (w - 10, 10), (10, h - 10), (w - 10, h - 10)):
        p.circle((x, y), 2.5, fill=shade(border, 0.8))
        p.line([(x - 1.5, y), (x + 1.5, y)], shade(border, 0.5), 0.8, round_caps=False)
    if sub:
        p.fit_text((w / 2, h * 0.4), text, w - 36, size or int(h * 0.42), fg)
        p.fit_text((w / 2, h * 0.76), sub, w - 36, int(h * 0.2), fg, bold=False)
    else:
        p.fit_text((w / 2, h / 2 + 1), text, w - 36, size or int(h * 0.5), fg)
    return p.result()


def sign_classroom(n):
    return lambda: _plaque(256, 64, "Classroom %d" % n, (30, 70, 130), (255, 255, 255), (210, 210, 214))


def sign_faculty_only():
    return _plaque(256, 64, "Faculty Only", (150, 30, 36), (255, 255, 255), (210, 210, 214))


def sign_principals_office():
    return _plaque(256, 64, "Principal's Office", (40, 40, 46), (240, 210, 120), (200, 170, 90))


def sign_janitor():
    return _plaque(256, 64, "Janitor", (90, 96, 90), (255, 255, 255), (210, 210, 214))


def sign_no_running():
    w, h = 256, 128
    p = Pen(w, h)
    p.rrect((1, 1, w - 1, h - 1), 10, fill=(210, 210, 214))
    p.rrect((5, 5, w - 5, h - 5), 7, fill=(255, 255, 255))
    cx, cy, r = 62, 64, 46
    p.circle((cx, cy), r, fill=(200, 24, 30))
    p.circle((cx, cy), r - 8, fill=(255, 255, 255))
    # running stick figure
    k = (30, 30, 34)
    p.circle((cx + 6, cy - 24), 6, fill=k)
    p.line([(cx + 4, cy - 16), (cx - 2, cy + 6)], k, 6)
    p.line([(cx - 2, cy + 6), (cx + 12, cy + 18), (cx + 10, cy + 32)], k, 5)
    p.line([(cx - 2, cy + 6), (cx - 12, cy + 18), (cx - 26, cy + 16)], k, 5)
    p.line([(cx + 2, cy - 12), (cx + 16, cy - 6), (cx + 24, cy - 14)], k, 4)
    p.line([(cx + 2, cy - 12), (cx - 12, cy - 4), (cx - 20, cy - 12)], k, 4)
    p.line([(cx - r * 0.68, cy - r * 0.68), (cx + r * 0.68, cy + r * 0.68)], (200, 24, 30), 8)
    p.fit_text((182, 64), "No Running!", 130, 26, (200, 24, 30))
    return p.result()


def exit_sign():
    w, h = 128, 64
    p = Pen(w, h)
    p.rrect((1, 1, w - 1, h - 1), 6, fill=(236, 236, 236))
    p.rrect((5, 5, w - 5, h - 5), 4, fill=(20, 140, 60))
    p.text((52, 33), "EXIT", 26, (255, 255, 255))
    p.poly([(96, 22), (114, 32), (96, 42)], fill=(255, 255, 255))
    p.rect((88, 29, 98, 35), fill=(255, 255, 255))
    return p.result()


def school_map():
    w, h = 256, 256
    p = Pen(w, h, (236, 226, 196))
    p.rect((6, 6, 250, 250), outline=(120, 100, 70), width=3)
    hall = (255, 250, 236)
    room = (186, 206, 226)
    wall = (80, 70, 60)
    p.rect((24, 110, 232, 146), fill=hall, outline=wall, width=2)
    p.rect((110, 24, 146, 232), fill=hall, outline=wall, width=2)
    rooms = [(24, 24, 100, 100, "1"), (156, 24, 232, 100, "2"), (24, 156, 100, 232, "3"),
             (156, 156, 232, 232, "4")]
    for x0, y0, x1, y1, n in rooms:
        p.rect((x0, y0, x1, y1), fill=room, outline=wall, width=2)
        p.text(((x0 + x1) / 2, (y0 + y1) / 2), n, 20, (60, 80, 110))
    for x, y in ((20, 128), (236, 128), (128, 20), (128, 236)):
        p.rect((x - 6, y - 10, x + 6, y + 10) if x in (20, 236) else (x - 10, y - 6, x + 10, y + 6),
               fill=(20, 140, 60))
    p.circle((128, 128), 9, fill=(210, 30, 36), outline=(255, 255, 255), width=2)
    p.rrect((150, 118, 244, 138), 4, fill=(255, 255, 255), outline=(210, 30, 36), width=2)
    p.text((197, 128), "YOU ARE HERE", 9, (210, 30, 36))
    p.text((128, 249 - 8), "SCHOOL MAP", 10, (120, 100, 70))
    return _toned(p.result(), 121, 4, 0.15, 6)


def chalkboard():
    w, h = 256, 128
    p = Pen(w, h, (120, 80, 44))
    p.rect((8, 8, 248, 112), fill=(36, 78, 56))
    img = p.result()
    smudge = value_noise(w, h, (8, 4), 131, 0.3, 0.7)
    img = apply_tone(img, smudge, 0.25)
    p = Pen(w, h)
    p.img = img.resize((w * 4, h * 4), Image.BICUBIC)
    from PIL import ImageDraw
    p.d = ImageDraw.Draw(p.img)
    chalk = (236, 240, 230, 225)
    p.text((74, 38), "3 + 4 = 7", 20, chalk, bold=False)
    p.text((74, 70), "9 - 2 = 7", 20, chalk, bold=False)
    p.text((190, 34), "Math", 18, (250, 236, 140, 220), bold=False)
    p.line([(160, 46), (222, 46)], (250, 236, 140, 200), 1.5)
    p.circle((190, 80), 14, outline=chalk, width=1.5)
    p.line([(176, 80), (204, 80)], chalk, 1.2)
    p.rect((4, 110, 252, 120), fill=(140, 96, 56))
    p.rect((40, 106, 56, 110), fill=(250, 250, 250))
    p.rect((70, 106, 80, 110), fill=(250, 220, 120))
    p.rrect((200, 103, 232, 110), 2, fill=(90, 90, 120))
    return p.result()


def bulletin_board():
    w, h = 256, 128
    p = Pen(w, h, (120, 80, 44))
    p.rect((8, 8, 248, 120), fill=(196, 150, 96))
    img = p.result()
    img = speckle(img, 141, 1500, [(170, 120, 70), (220, 180, 120), (150, 100, 60)])
    p = Pen(w, h)
    p.img = img.resize((w * 4, h * 4), Image.BICUBIC)
    from PIL import ImageDraw
    p.d = ImageDraw.Draw(p.img)
    papers = [((20, 18, 84, 74), (255, 255, 240), "SPELLING\nBEE\nFriday", -3),
              ((96, 22, 156, 100), (250, 230, 120), "Lost:\nyellow\nlock", 2),
              ((168, 16, 236, 64), (200, 230, 255), "Math Club", -1),
              ((172, 72, 236, 112), (255, 210, 220), "Recess\n10:30", 3)]
    for (x0, y0, x1, y1), col, txt, tilt in papers:
        p.rect((x0 + 2, y0 + 2, x1 + 2, y1 + 2), fill=(90, 60, 30, 120))
        p.rect((x0, y0, x1, y1), fill=col)
        p.text(((x0 + x1) / 2, (y0 + y1) / 2), txt, 8, (40, 40, 60), spacing=1)
        p.circle(((x0 + x1) / 2, y0 + 4), 3, fill=(220, 40, 40))
    return p.result()


def window():
    w, h = 128, 128
    p = Pen(w, h)
    for y in range(8, 120):
        t = (y - 8) / 112
        p.rect((8, y, 120, y + 1), fill=mix((96, 160, 230), (200, 228, 250), t))
    p.circle((36, 40), 10, fill=(255, 255, 255, 230))
    p.circle((50, 36), 13, fill=(255, 255, 255, 230))
    p.circle((64, 42), 9, fill=(255, 255, 255, 230))
    p.circle((96, 70), 7, fill=(255, 255, 255, 210))
    p.circle((106, 68), 9, fill=(255, 255, 255, 210))
    p.rect((8, 100, 120, 120), fill=(90, 160, 70))
    p.circle((30, 96), 12, fill=(60, 130, 60))
    p.rect((28, 100, 32, 110), fill=(110, 80, 50))
    frame = (240, 240, 236)
    p.rect((0, 0, w, 8), fill=frame)
    p.rect((0, 120, w, 128), fill=frame)
    p.rect((0, 0, 8, 128), fill=frame)
    p.rect((120, 0, 128, 128), fill=frame)
    p.rect((60, 0, 68, 128), fill=frame)
    p.rect((0, 60, 128, 68), fill=frame)
    p.poly([(14, 54), (40, 14), (50, 14), (14, 60)], fill=(255, 255, 255, 90))
    p.poly([(74, 116), (110, 74), (114, 74), (80, 116)], fill=(255, 255, 255, 70))
    return p.result()


def red_light():
    """Radial red glow with transparency, laid over the view in the finale."""
    w, h = 256, 256
    im = Image.new("RGBA", (w, h))
    px = im.load()
    for y in range(h):
        for x in range(w):
            dx = (x + 0.5 - w / 2) / (w / 2)
            dy = (y + 0.5 - h / 2) / (h / 2)
            d = min(1.0, math.sqrt(dx * dx + dy * dy) / 1.2)
            a = int(60 + 150 * d * d)
            px[x, y] = (230, 20, 24, a)
    return im


# ---------------------------------------------------------------------------
# machines and props


def vending_roviv():
    w, h = 128, 256
    p = Pen(w, h)
    red = (200, 28, 36)
    p.rrect((2, 2, 126, 254), 8, fill=shade(red, 0.6))
    p.rrect((6, 6, 122, 250), 6, fill=red)
    p.rect((6, 6, 14, 250), fill=shade(red, 1.25))
    # logo panel
    p.rrect((16, 14, 88, 168), 5, fill=(250, 250, 250))
    p.rrect((20, 18, 84, 164), 4, fill=shade(red, 0.9))
    lg = Pen(160, 72)
    lg.text((80, 36), "ROVIV", 40, (255, 255, 255), stroke=2, stroke_fill=(120, 10, 16))
    logo = lg.result().rotate(90, expand=True)
    p.paste(logo, (16, 10))
    # wave swoosh
    p.arc((-20, 120, 110, 200), 290, 350, (255, 255, 255), 3)
    # selection buttons: little cans
    for i in range(5):
        y = 22 + i * 26
        p.rrect((94, y, 118, y + 20), 3, fill=(40, 40, 44))
        can = [(200, 28, 36), (250, 180, 30), (60, 160, 70), (70, 110, 200), (150, 60, 170)][i]
        p.rrect((100, y + 3, 112, y + 17), 3, fill=can)
        p.rect((100, y + 8, 112, y + 10), fill=(255, 255, 255))
    p.rrect((96, 156, 116, 170), 2, fill=(30, 30, 30))
    p.rect((104, 159, 108, 167), fill=(200, 200, 200))
    p.text((106, 178), "25¢", 9, (255, 255, 255))
    # dispenser tray
    p.rrect((18, 196, 110, 232), 4, fill=(30, 30, 34))
    p.rrect((22, 200, 106, 228), 3, fill=(60, 60, 66))
    p.text((64, 244), "ICE COLD", 9, (255, 255, 255))
    return p.result()


def vending_didur():
    w, h = 128, 256
    p = Pen(w, h)
    body = (60, 50, 130)
    p.rrect((2, 2, 126, 254), 8, fill=shade(body, 0.6))
    p.rrect((6, 6, 122, 250), 6, fill=body)
    p.rrect((10, 10, 118, 34), 4, fill=(250, 200, 40))
    p.text((64, 22), "DIDUR", 18, (120, 40, 20))
    # glass front with rows of snacks
    p.rect((12, 40, 92, 200), fill=(40, 44, 60))
    rng = random.Random(151)
    cols = [(230, 120, 30), (220, 40, 60), (60, 170, 90), (250, 210, 60), (80, 140, 220)]
    for r in range(5):
        y = 46 + r * 31
        c = cols[r]
        for k in range(3):
            x = 16 + k * 25
            p.rrect((x, y, x + 20, y + 22), 3, fill=shade(c, 0.9 + rng.random() * 0.2))
            p.rect((x + 3, y + 8, x + 17, y + 12), fill=(255, 255, 255))
        p.rect((14, y + 24, 90, y + 26), fill=(180, 180, 190))
        p.arc((20, y + 22, 30, y + 30), 0, 300, (190, 190, 200), 1)
    p.poly([(14, 120), (40, 42), (52, 42), (14, 150)], fill=(255, 255, 255, 50))
    # keypad and coin slot
    for r in range(4):
        for c in range(3):
            p.rrect((97 + c * 7, 50 + r * 9, 102 + c * 7, 56 + r * 9), 1, fill=(220, 220, 226))
    p.rrect((98, 96, 116, 112), 2, fill=(30, 30, 30))
    p.rect((105, 99, 109, 109), fill=(200, 200, 200))
    p.text((107, 120), "25¢", 9, (255, 255, 255))
    p.rrect((18, 210, 110, 240), 4, fill=(30, 30, 34))
    p.text((64, 225), "PUSH", 9, (180, 180, 190))
    return p.result()


def _payphone(used):
    w, h = 128, 256
    p = Pen(w, h)
    metal = (170, 176, 186)
    p.rrect((14, 4, 114, 40), 6, fill=(30, 70, 160))
    p.text((64, 22), "PHONE", 18, (255, 255, 255))
    p.rrect((20, 40, 108, 220), 6, fill=metal, outline=(90, 94, 104), width=2)
    p.rect((24, 44, 30, 216), fill=shade(metal, 1.2))
    # coin slot and display
    p.rrect((74, 54, 100, 66), 2, fill=(40, 40, 44))
    p.rect((80, 58, 94, 62), fill=(10, 10, 10))
    p.text((87, 72), "25¢", 8, (40, 40, 60))
    p.rrect((40, 54, 68, 70), 2, fill=(60, 90, 60))
    p.text((54, 62), "..." if not used else "OK", 8, (180, 255, 180))
    # keypad
    for r in range(4):
        for c in range(3):
            x = 44 + c * 14
            y = 86 + r * 16
            p.rrect((x, y, x + 11, y + 12), 2, fill=(230, 230, 234), outline=(80, 80, 90), width=1)
            p.text((x + 5.5, y + 6), "123456789*0#"[r * 3 + c], 7, (30, 30, 40))
    p.rrect((40, 160, 90, 200), 4, fill=(120, 124, 134))
    p.text((65, 180), "COIN\nRETURN", 6, (30, 30, 40), spacing=1)
    black = (36, 36, 40)
    if not used:
        # handset on its hook
        p.rbox((6, 60, 24, 190), 8, black, ow=1.5)
        p.rbox((2, 56, 26, 84), 8, black, ow=1.5)
        p.rbox((2, 166, 26, 194), 8, black, ow=1.5)
        p.line([(14, 190), (18, 206), (28, 212), (20, 224), (34, 230)], black, 2)
    else:
        # handset hanging down on its cord
        p.line([(16, 200), (12, 214), (20, 222), (10, 232)], black, 2)
        p.rbox((0, 232, 46, 248), 6, black, ow=1.5)
        p.rbox((2, 226, 14, 254), 5, black, ow=1.5)
        p.rbox((34, 226, 46, 254), 5, black, ow=1.5)
        p.rect((6, 60, 24, 80), fill=(80, 84, 94))
    p.rect((40, 220, 88, 252), fill=(130, 134, 144))
    return p.result()


def payphone():
    return _payphone(False)


def payphone_used():
    return _payphone(True)


def _tape_player(playing):
    w, h = 128, 128
    p = Pen(w, h)
    body = (70, 74, 84)
    p.rect((34, 14, 94, 22), fill=(40, 40, 44))
    p.rbox((6, 20, 122, 108), 10, body, ow=2)
    p.rect((10, 24, 118, 30), fill=shade(body, 1.3))
    # speakers
    for cx in (26, 102):
        p.circle((cx, 70), 16, fill=(30, 30, 34))
        p.circle((cx, 70), 11, fill=(60, 60, 66))
        p.circle((cx, 70), 4, fill=(30, 30, 34))
    # cassette bay
    p.rrect((44, 42, 84, 76), 3, fill=(20, 20, 24))
    if playing:
        p.rrect((46, 46, 82, 72), 2, fill=(230, 120, 40))
        p.rect((50, 50, 78, 56), fill=(250, 240, 220))
        p.circle((56, 63), 4, fill=(40, 30, 30))
        p.circle((72, 63), 4, fill=(40, 30, 30))
    else:
        p.text((64, 59), "OPEN", 9, (120, 120, 130))
    # buttons
    labels = ["▶", "■", "◀◀", "▶▶"]
    for i, lb in enumerate(labels):
        x = 42 + i * 11
        lit = playing and i == 0
        p.rrect((x, 82, x + 9, 92), 1, fill=(80, 200, 90) if lit else (190, 190, 196))
    p.circle((64, 100), 2, fill=(255, 60, 60) if playing else (90, 40, 40))
    return p.result()


def tape_player():
    return _tape_player(False)


def tape_player_closed():
    return _tape_player(True)


NOTEBOOK_COLOURS = [
    ("red", (214, 44, 52)),
    ("orange", (240, 140, 30)),
    ("yellow", (240, 206, 40)),
    ("green", (60, 168, 80)),
    ("blue", (50, 110, 210)),
    ("purple", (136, 70, 190)),
    ("pink", (236, 110, 170)),
]


def notebook(i):
    name, col = NOTEBOOK_COLOURS[i]

    def draw():
        w, h = 128, 128
        p = Pen(w, h)
        # pages peeking out and the cover
        p.rrect((22, 12, 114, 120), 4, fill=(250, 250, 244), outline=OUTLINE, width=2)
        p.rrect((18, 8, 108, 116), 5, fill=col, outline=OUTLINE, width=2.5)
        p.rect((18, 8, 30, 116), fill=shade(col, 0.8))
        p.rrect((44, 28, 98, 62), 3, fill=(255, 255, 255), outline=shade(col, 0.6), width=1.5)
        p.text((71, 39), "MATH", 11, shade(col, 0.5))
        p.line([(50, 52), (92, 52)], (160, 170, 200), 1)
        # The signs of the sums inside, not a number: the notebooks are found in any order.
        p.text((69, 92), "+ \u2212 \u00d7", 17, (255, 255, 255), stroke=2,
               stroke_fill=shade(col, 0.5))
        # spiral rings
        for k in range(9):
            y = 14 + k * 11.5
            p.arc((10, y, 30, y + 8), 100, 440, (120, 124, 134), 2.5)
            p.circle((27, y + 4), 2, fill=(40, 40, 44))
        return p.result()
    return draw


def pictures():
    out = {
        "wall_hallway.png": wall_hallway,
        "wall_classroom.png": wall_classroom,
        "wall_faculty.png": wall_faculty,
        "wall_brick_entrance.png": wall_brick_entrance,
        "lockers.png": lockers,
        "floor_tiles.png": floor_tiles,
        "floor_carpet.png": floor_carpet,
        "floor_wood.png": floor_wood,
        "ceiling_tiles.png": ceiling_tiles,
        "ceiling_light.png": ceiling_light,
        "door_classroom_closed.png": door_classroom_closed,
        "door_classroom_open.png": door_classroom_open,
        "door_classroom_locked.png": door_classroom_locked,
        "door_swing_closed.png": door_swing_closed,
        "door_swing_open.png": door_swing_open,
        "door_swing_locked.png": door_swing_locked,
        "exit_sign.png": exit_sign,
        "sign_faculty_only.png": sign_faculty_only,
        "sign_principals_office.png": sign_principals_office,
        "sign_janitor.png": sign_janitor,
        "sign_no_running.png": sign_no_running,
        "school_map.png": school_map,
        "chalkboard.png": chalkboard,
        "bulletin_board.png": bulletin_board,
        "window.png": window,
        "red_light.png": red_light,
        "vending_roviv.png": vending_roviv,
        "vending_didur.png": vending_didur,
        "payphone.png": payphone,
        "payphone_used.png": payphone_used,
        "tape_player.png": tape_player,
        "tape_player_closed.png": tape_player_closed,
    }
    for n in range(1, 8):
        out["sign_classroom_%d.png" % n] = sign_classroom(n)
    for i, (name, _) in enumerate(NOTEBOOK_COLOURS):
        out["notebook_%d_%s.png" % (i + 1, name)] = notebook(i)
    return out

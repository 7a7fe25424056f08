"""Heads-up display pieces, item icons, controls and full screens."""

import math
import random

from PIL import Image

from . import sprites, textures
from .common import OUTLINE, SS, Pen, mix, render_scale, shade

WHITE = (255, 255, 255)
GOLD = (250, 204, 60)
NAVY = (28, 36, 72)


def place(p, img, box):
    """Composite img scaled into box (final-pixel units) on pen p."""
    x0, y0, x1, y1 = box
    big = img.resize((int((x1 - x0) * SS), int((y1 - y0) * SS)), Image.LANCZOS)
    p.img.alpha_composite(big, (int(x0 * SS), int(y0 * SS)))


def big_sprite(draw, k=2):
    with render_scale(k):
        return draw()


# ---------------------------------------------------------------------------
# heads-up display


def slot_frame():
    p = Pen(128, 128)
    p.rrect((4, 4, 124, 124), 18, fill=(20, 24, 40, 170))
    p.rrect((4, 4, 124, 124), 18, outline=(230, 232, 240), width=5)
    p.rrect((12, 12, 116, 116), 12, outline=(255, 255, 255, 60), width=2)
    return p.result()


def slot_selected():
    p = Pen(128, 128)
    p.rrect((1, 1, 127, 127), 22, outline=(255, 230, 90, 110), width=6)
    p.rrect((4, 4, 124, 124), 18, outline=GOLD, width=8)
    p.rrect((10, 10, 118, 118), 13, outline=(255, 250, 200), width=2)
    return p.result()


def stamina_bg():
    p = Pen(256, 32)
    p.rrect((1, 1, 255, 31), 14, fill=(20, 24, 40, 200))
    p.rrect((1, 1, 255, 31), 14, outline=(230, 232, 240), width=3)
    return p.result()


def stamina_fill():
    p = Pen(256, 32)
    for y in range(5, 27):
        t = (y - 5) / 22
        p.rect((5, y, 251, y + 1), fill=mix((150, 240, 120), (40, 160, 60), t))
    mask = Pen(256, 32)
    mask.rrect((5, 5, 251, 27), 10, fill=WHITE)
    img = p.result()
    img.putalpha(mask.result().split()[3])
    return img


def aim_dot():
    p = Pen(32, 32)
    p.circle((16, 16), 7, fill=(20, 20, 20, 200))
    p.circle((16, 16), 4.5, fill=WHITE)
    return p.result()


def tick():
    p = Pen(128, 128)
    pts = [(22, 66), (52, 98), (108, 28)]
    p.line(pts, OUTLINE, 30)
    p.line(pts, (60, 200, 80), 20)
    p.line([(26, 62), (52, 88)], (150, 240, 160), 5)
    return p.result()


def cross():
    p = Pen(128, 128)
    for a, b in (((26, 26), (102, 102)), ((102, 26), (26, 102))):
        p.line([a, b], OUTLINE, 30)
    for a, b in (((26, 26), (102, 102)), ((102, 26), (26, 102))):
        p.line([a, b], (226, 50, 50), 20)
    return p.result()


# ---------------------------------------------------------------------------
# item icons (also usable as pickup sprites)


def item_nothing():
    p = Pen(128, 128)
    for k in range(16):
        a0 = k * 22.5
        p.arc((24, 24, 104, 104), a0, a0 + 11, (255, 255, 255, 90), 4)
    return p.result()


def item_energy_bar():
    p = Pen(128, 128)
    body = [(14, 70), (92, 22), (114, 56), (36, 104)]
    p.blob(body, (230, 120, 30), ow=3)
    # crimped ends
    for (a, b) in (((14, 70), (36, 104)), ((92, 22), (114, 56))):
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        p.line([a, b], (250, 200, 90), 6)
    p.blob([(28, 74), (88, 38), (100, 56), (40, 92)], (250, 220, 60), ow=2)
    p.blob([(70, 46), (56, 66), (66, 66), (56, 86), (80, 60), (68, 60), (78, 46)], (230, 60, 40), ow=1.5)
    p.text((64, 116), "DIDUR", 13, WHITE, stroke=2, stroke_fill=OUTLINE)
    return p.result()


def padlock(p, cx, cy, s, body=(250, 210, 40)):
    p.arc((cx - 22 * s, cy - 50 * s, cx + 22 * s, cy + 2 * s), 180, 360, OUTLINE, 16 * s)
    p.arc((cx - 20 * s, cy - 48 * s, cx + 20 * s, cy), 180, 360, (190, 194, 204), 10 * s)
    p.rect((cx - 22 * s, cy - 26 * s, cx - 12 * s, cy), fill=(190, 194, 204))
    p.rect((cx + 12 * s, cy - 26 * s, cx + 22 * s, cy), fill=(190, 194, 204))
    p.rbox((cx - 34 * s, cy - 6 * s, cx + 34 * s, cy + 44 * s), 8 * s, body)
    p.rect((cx - 30 * s, cy - 2 * s, cx + 30 * s, cy + 4 * s), fill=shade(body, 1.25))
    p.circle((cx, cy + 14 * s), 7 * s, fill=OUTLINE)
    p.poly([(cx - 4 * s, cy + 16 * s), (cx + 4 * s, cy + 16 * s), (cx + 6 * s, cy + 32 * s), (cx - 6 * s, cy + 32 * s)],
           fill=OUTLINE)


def item_door_lock():
    p = Pen(128, 128)
    padlock(p, 64, 66, 1.0)
    return p.result()


def key(p, bow, angle, col, s=1.0):
    bx, by = bow
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    tip = (bx + dx * 62 * s, by + dy * 62 * s)
    p.limb([(bx, by), tip], col, 9 * s, ow=2.5)
    nx, ny = -dy, dx
    for t in (0.7, 0.86):
        q = (bx + dx * 62 * s * t, by + dy * 62 * s * t)
        p.limb([q, (q[0] + nx * 14 * s, q[1] + ny * 14 * s)], col, 7 * s, ow=2.5)
    p.oval((bx - 15 * s, by - 15 * s, bx + 15 * s, by + 15 * s), col, ow=2.5)
    p.circle((bx, by), 6 * s, fill=(250, 250, 250), outline=OUTLINE, width=2)


def item_keys():
    p = Pen(128, 128)
    p.circle((40, 40), 20, outline=OUTLINE, width=8)
    p.circle((40, 40), 20, outline=(200, 204, 214), width=4)
    key(p, (48, 60), 60, (230, 190, 70))
    key(p, (58, 52), 25, (200, 204, 214))
    p.rbox((8, 56, 32, 92), 4, (220, 60, 50), ow=2.5)
    p.text((20, 74), "P", 16, WHITE)
    return p.result()


def item_soda():
    p = Pen(128, 128)
    red = (210, 30, 40)
    p.rbox((38, 14, 90, 116), 10, red)
    p.rect((38, 24, 90, 28), fill=(200, 200, 210))
    p.rect((38, 102, 90, 106), fill=(200, 200, 210))
    p.rect((40, 30, 48, 100), fill=shade(red, 1.3))
    lg = Pen(100, 40)
    lg.text((50, 20), "ROVIV", 22, WHITE, stroke=1.5, stroke_fill=(120, 10, 16))
    place(p, lg.result().rotate(90, expand=True), (44, 14, 84, 114))
    for (x, y, r) in ((96, 30, 5), (104, 18, 3), (100, 44, 3), (30, 40, 3)):
        p.circle((x, y), r, fill=(255, 255, 255, 200), outline=(120, 180, 230), width=1.5)
    return p.result()


def item_quarter():
    p = Pen(128, 128)
    p.circle((64, 64), 50, fill=OUTLINE)
    p.circle((64, 64), 47, fill=(190, 196, 206))
    p.circle((64, 64), 40, fill=(214, 220, 228))
    for k in range(48):
        a = math.radians(k * 7.5)
        p.line([(64 + math.cos(a) * 43, 64 + math.sin(a) * 43), (64 + math.cos(a) * 47, 64 + math.sin(a) * 47)],
               (150, 156, 166), 1.2, round_caps=False)
    p.text((64, 60), "25¢", 30, (110, 116, 130))
    p.text((64, 88), "QUARTER", 9, (110, 116, 130))
    p.ellipse((34, 30, 60, 44), fill=(255, 255, 255, 120))
    return p.result()


def item_tape():
    p = Pen(128, 128)
    p.rbox((10, 28, 118, 100), 8, (60, 60, 70))
    p.rrect((20, 36, 108, 70), 4, fill=(240, 130, 40))
    p.rect((24, 40, 104, 50), fill=(250, 240, 220))
    p.text((64, 45), "ANTI-HEARING", 7, (40, 40, 60))
    p.rrect((34, 52, 94, 68), 7, fill=(30, 30, 34))
    for x in (46, 82):
        p.circle((x, 60), 7, fill=(240, 240, 240))
        for k in range(6):
            a = math.radians(k * 60)
            p.line([(x, 60), (x + math.cos(a) * 5, 60 + math.sin(a) * 5)], (60, 60, 70), 1.5)
    p.poly([(34, 100), (42, 80), (86, 80), (94, 100)], fill=(90, 90, 100))
    for x in (48, 80):
        p.circle((x, 90), 3, fill=(30, 30, 34))
    return p.result()


def item_alarm_clock():
    p = Pen(128, 128)
    red = (220, 50, 50)
    for s in (-1, 1):
        p.chord((64 + s * 30 - 18, 10, 64 + s * 30 + 18, 46), 180, 360, fill=(230, 190, 60), outline=OUTLINE, width=3)
        p.limb([(64 + s * 30, 40), (64 + s * 38, 118)], OUTLINE, 4, outline=None)
    p.line([(64, 18), (64, 30)], OUTLINE, 5)
    p.circle((64, 70), 44, fill=OUTLINE)
    p.circle((64, 70), 40, fill=red)
    p.circle((64, 70), 32, fill=(250, 250, 244))
    for k in range(12):
        a = math.radians(k * 30)
        p.line([(64 + math.cos(a) * 26, 70 + math.sin(a) * 26), (64 + math.cos(a) * 30, 70 + math.sin(a) * 30)],
               OUTLINE, 2)
    p.line([(64, 70), (64, 48)], OUTLINE, 4)
    p.line([(64, 70), (80, 78)], OUTLINE, 4)
    p.circle((64, 70), 4, fill=red)
    for s in (-1, 1):
        p.arc((64 + s * 50 - 10, 44, 64 + s * 50 + 10, 96), 300 if s > 0 else 120, 60 if s > 0 else 240,
              (255, 255, 255), 3)
    return p.result()


# ---------------------------------------------------------------------------
# touch controls


def _button(w, h, r, col, pressed):
    p = Pen(w, h)
    off = 3 if pressed else 0
    if not pressed:
        p.rrect((4, 10, w - 4, h - 2), r, fill=(0, 0, 0, 90))
    p.rrect((4, 4 + off, w - 4, h - 8 + off), r, fill=shade(col, 0.7))
    p.rrect((7, 7 + off, w - 7, h - 11 + off), r - 3, fill=col if not pressed else shade(col, 0.85))
    p.rrect((12, 10 + off, w - 12, (h - 8) / 2 + off), r - 6, fill=(255, 255, 255, 50))
    return p.result()


def button_round(pressed=False, face=(70, 110, 200), pressed_face=(50, 84, 170)):
    def draw():
        p = Pen(128, 128)
        off = 4 if pressed else 0
        if not pressed:
            p.circle((64, 68), 58, fill=(0, 0, 0, 90))
        p.circle((64, 62 + off), 58, fill=(236, 238, 246, 220))
        p.circle((64, 62 + off), 52, fill=face + (210,) if not pressed else pressed_face + (230,))
        p.ellipse((28, 20 + off, 100, 60 + off), fill=(255, 255, 255, 60))
        return p.result()
    return draw


def button_square(pressed=False):
    return lambda: _button(128, 128, 22, (70, 110, 200), pressed)


def button_wide(pressed=False):
    return lambda: _button(256, 64, 22, (226, 160, 40), pressed)


def numpad_key(pressed=False):
    def draw():
        p = Pen(128, 128)
        off = 5 if pressed else 0
        if not pressed:
            p.rrect((8, 14, 120, 124), 18, fill=(0, 0, 0, 100))
        p.rrect((8, 6 + off, 120, 116 + off), 18, fill=(150, 152, 160))
        p.rrect((12, 8 + off, 116, 108 + off), 15, fill=(244, 244, 248) if not pressed else (220, 222, 230))
        p.rrect((18, 12 + off, 110, 40 + off), 10, fill=(255, 255, 255, 120))
        return p.result()
    return draw


def joystick_base():
    p = Pen(256, 256)
    p.circle((128, 128), 124, fill=(20, 24, 40, 110))
    p.circle((128, 128), 124, outline=(255, 255, 255, 170), width=5)
    p.circle((128, 128), 84, outline=(255, 255, 255, 60), width=3)
    for a in (0, 90, 180, 270):
        r = math.radians(a)
        cx, cy = 128 + math.cos(r) * 104, 128 + math.sin(r) * 104
        tip = (cx + math.cos(r) * 10, cy + math.sin(r) * 10)
        l = (cx + math.cos(r + 2.2) * 12, cy + math.sin(r + 2.2) * 12)
        rr = (cx + math.cos(r - 2.2) * 12, cy + math.sin(r - 2.2) * 12)
        p.poly([tip, l, rr], fill=(255, 255, 255, 170))
    return p.result()


def joystick_knob():
    p = Pen(128, 128)
    p.circle((64, 68), 56, fill=(0, 0, 0, 80))
    p.circle((64, 64), 56, fill=(220, 224, 236, 235))
    p.circle((64, 64), 46, fill=(180, 186, 204, 235))
    p.ellipse((30, 22, 98, 60), fill=(255, 255, 255, 90))
    return p.result()


def panel():
    p = Pen(256, 256)
    p.rrect((2, 2, 254, 254), 28, fill=(16, 22, 48, 225))
    p.rrect((2, 2, 254, 254), 28, outline=(240, 240, 250), width=5)
    p.rrect((12, 12, 244, 244), 20, outline=(255, 255, 255, 50), width=2)
    return p.result()


def panel_gameover():
    p = Pen(512, 256)
    p.rrect((2, 2, 510, 254), 30, fill=(60, 10, 16, 235))
    p.rrect((2, 2, 510, 254), 30, outline=(255, 200, 200), width=6)
    p.rrect((14, 14, 498, 242), 22, outline=(255, 255, 255, 50), width=2)
    p.text((256, 56), "YOU GOT CAUGHT!", 40, WHITE, stroke=3, stroke_fill=(120, 0, 10))
    p.line([(80, 92), (432, 92)], (255, 200, 200, 160), 3)
    return p.result()


def icon(kind):
    def draw():
        p = Pen(64, 64)
        c = WHITE
        if kind == "pause":
            p.rrect((16, 12, 28, 52), 3, fill=c)
            p.rrect((36, 12, 48, 52), 3, fill=c)
        elif kind == "run":
            p.circle((38, 12), 6, fill=c)
            p.line([(34, 20), (28, 38)], c, 7)
            p.line([(28, 38), (40, 46), (38, 58)], c, 6)
            p.line([(28, 38), (18, 48), (8, 46)], c, 6)
            p.line([(32, 24), (44, 30), (52, 24)], c, 5)
            p.line([(32, 24), (20, 30), (14, 24)], c, 5)
        elif kind == "look_back":
            p.arc((12, 12, 52, 52), 200, 500, c, 7)
            p.poly([(6, 30), (22, 30), (14, 42)], fill=c)
        elif kind == "action":
            # a pointing hand
            p.rrect((18, 28, 46, 58), 8, fill=c)
            p.rrect((22, 6, 32, 36), 5, fill=c)
            for x in (32, 38, 44):
                p.rrect((x - 2, 26, x + 6, 40), 4, fill=c)
        elif kind == "use":
            p.rrect((10, 22, 54, 54), 6, fill=c)
            p.rrect((22, 12, 42, 24), 4, outline=c, width=5)
            p.rect((10, 34, 54, 38), fill=(120, 120, 130))
        elif kind == "jump":
            p.poly([(32, 6), (56, 32), (42, 32), (42, 56), (22, 56), (22, 32), (8, 32)], fill=c)
        elif kind == "close":
            p.line([(16, 16), (48, 48)], c, 8)
            p.line([(48, 16), (16, 48)], c, 8)
        elif kind == "back":
            p.poly([(8, 32), (30, 10), (30, 24), (56, 24), (56, 40), (30, 40), (30, 54)], fill=c)
        return p.result()
    return draw


# ---------------------------------------------------------------------------
# jump-rope screen: the rope at four points of its swing


def jumprope(frame):
    def draw():
        p = Pen(512, 256)
        col = (80, 200, 120)
        left, right = (40, 128), (472, 128)
        dip = {1: -100, 2: -30, 3: 100, 4: 30}[frame]
        w = {1: 6, 2: 9, 3: 14, 4: 9}[frame]
        pts = [left]
        for k in range(1, 32):
            t = k / 32
            x = left[0] + (right[0] - left[0]) * t
            y = left[1] + dip * math.sin(math.pi * t)
            pts.append((x, y))
        pts.append(right)
        p.line(pts, OUTLINE, w + 5)
        p.line(pts, col, w)
        for h in (left, right):
            p.rbox((h[0] - 10, h[1] - 24, h[0] + 10, h[1] + 24), 6, (240, 200, 40))
        return p.result()
    return draw


# ---------------------------------------------------------------------------
# full screens


def hallway_backdrop(p, w, h, dark=1.0, seed=1):
    """A one-point-perspective school hallway filling the pen."""
    vx, vy = w / 2, h * 0.46
    fw, fh = w * 0.16, h * 0.22
    fx0, fy0, fx1, fy1 = vx - fw / 2, vy - fh / 2, vx + fw / 2, vy + fh / 2

    def c(col):
        return shade(col, dark)
    p.rect((0, 0, w, h), fill=c((226, 222, 206)))
    p.poly([(0, 0), (w, 0), (fx1, fy0), (fx0, fy0)], fill=c((236, 236, 230)))
    p.poly([(0, h), (w, h), (fx1, fy1), (fx0, fy1)], fill=c((150, 156, 172)))
    p.poly([(0, 0), (fx0, fy0), (fx0, fy1), (0, h)], fill=c((222, 214, 192)))
    p.poly([(w, 0), (fx1, fy0), (fx1, fy1), (w, h)], fill=c((214, 206, 184)))
    p.rect((fx0, fy0, fx1, fy1), fill=c((200, 196, 180)))
    # checker floor lines toward the vanishing point
    for k in range(-8, 9):
        x = w / 2 + k * w / 8
        p.line([(x, h), (vx + (x - vx) * fw / w, fy1)], c((120, 128, 150)), 2, round_caps=False)
    for k in range(1, 8):
        t = (k / 8) ** 2
        y = fy1 + (h - fy1) * t
        xl = fx0 + (0 - fx0) * t
        xr = fx1 + (w - fx1) * t
        p.line([(xl, y), (xr, y)], c((120, 128, 150)), 2, round_caps=False)
    # ceiling lights
    for k in range(1, 5):
        t = (k / 5) ** 1.6
        y = fy0 * (1 - t)
        hw = fw / 2 + (w * 0.18 - fw / 2) * t
        p.rect((vx - hw * 0.5, y - 3 - 6 * t, vx + hw * 0.5, y + 3 + 6 * t), fill=c((255, 255, 245)))
    # teal stripe along both walls
    for side in (-1, 1):
        x_edge = 0 if side < 0 else w
        xf = fx0 if side < 0 else fx1
        y0e, y1e = h * 0.7, h * 0.76
        y0f = fy0 + (fy1 - fy0) * 0.7
        y1f = fy0 + (fy1 - fy0) * 0.76
        p.poly([(x_edge, y0e), (xf, y0f), (xf, y1f), (x_edge, y1e)], fill=c((32, 120, 136)))
    # doors on the side walls
    for side in (-1, 1):
        for t in (0.25, 0.6):
            xe = 0 if side < 0 else w
            xf = fx0 if side < 0 else fx1
            xa = xe + (xf - xe) * t
            xb = xe + (xf - xe) * (t + 0.12)
            def wy(x, frac):
                tt = (x - xe) / (xf - xe)
                top = 0 + (fy0 - 0) * tt
                bot = h + (fy1 - h) * tt
                return top + (bot - top) * frac
            p.poly([(xa, wy(xa, 0.3)), (xb, wy(xb, 0.3)), (xb, wy(xb, 1.0)), (xa, wy(xa, 1.0))], fill=c((150, 98, 56)))
    # far door with exit sign
    p.rect((vx - fw * 0.22, fy0 + fh * 0.3, vx + fw * 0.22, fy1), fill=c((60, 120, 170)))
    p.rect((vx - fw * 0.18, fy0 + fh * 0.08, vx + fw * 0.18, fy0 + fh * 0.22), fill=c((20, 140, 60)))


def title():
    w, h = 1024, 512
    p = Pen(w, h)
    hallway_backdrop(p, w, h, 0.8)
    p.rect((0, 0, w, h), fill=(20, 20, 60, 90))
    # notebooks fanned along the bottom
    for i in range(7):
        nb = textures.notebook(i)()
        x = 120 + i * 110
        place(p, nb.rotate((i - 3) * 8, expand=True, resample=Image.BICUBIC), (x - 10, 330 + abs(i - 3) * 10,
                                                                               x + 130, 470 + abs(i - 3) * 10))
    # the teacher waving from the right
    place(p, big_sprite(sprites.teacher("wave1", "grin")), (800, 40, 1000, 440))
    p.text((420, 130), "SEVEN", 96, (255, 230, 90), stroke=8, stroke_fill=(60, 20, 10))
    p.text((420, 240), "NOTEBOOKS", 96, (255, 255, 255), stroke=8, stroke_fill=(60, 20, 10))
    p.text((420, 310), "a school game of math and mischief", 24, (255, 255, 255), bold=False, stroke=3,
           stroke_fill=(20, 20, 40))
    return p.result()


def menu_background():
    """The main menu's backdrop: the school hallway at dusk, dim enough for the buttons."""
    w, h = 1024, 576
    p = Pen(w, h)
    hallway_backdrop(p, w, h, 0.45, seed=3)
    p.rect((0, 0, w, h), fill=(10, 10, 40, 110))
    return p.result()


def warning():
    w, h = 1024, 512
    p = Pen(w, h, (12, 12, 20))
    p.rect((20, 20, 1004, 492), outline=(250, 200, 40), width=6)
    for k in range(0, 1024, 64):
        p.poly([(k, 0), (k + 32, 0), (k + 12, 20), (k - 20, 20)], fill=(250, 200, 40))
        p.poly([(k, 492), (k + 32, 492), (k + 12, 512), (k - 20, 512)], fill=(250, 200, 40))
    p.text((512, 110), "WARNING!", 72, (250, 200, 40), stroke=4, stroke_fill=(80, 40, 0))
    body = ("This game is a silly school adventure with a spooky side.\n"
            "It has loud noises, sudden surprises and characters\n"
            "who chase you through the halls.\n\n"
            "It is not a learning tool: the math teacher gets angry!")
    p.text((512, 270), body, 26, WHITE, bold=False, spacing=10)
    # The bottom band is left free for the screen's continue button.
    return p.result()


def howto():
    """The chalkboard behind the how-to-play screen; its words are the scene's own texts."""
    w, h = 1024, 576
    p = Pen(w, h, (36, 78, 56))
    rng = random.Random(77)
    for _ in range(260):  # chalk dust
        x, y = rng.uniform(20, w - 20), rng.uniform(20, h - 20)
        p.circle((x, y), rng.uniform(1, 3), fill=(255, 255, 255, rng.randrange(10, 40)))
    p.rect((0, 0, w, 16), fill=(140, 96, 56))
    p.rect((0, h - 16, w, h), fill=(140, 96, 56))
    p.rect((0, 0, 16, h), fill=(120, 82, 48))
    p.rect((w - 16, 0, w, h), fill=(120, 82, 48))
    p.rect((300, h - 28, 420, h - 16), fill=(240, 240, 232))  # a stick of chalk on the ledge
    p.text((512, 52), "HOW TO PLAY", 52, (250, 236, 140), bold=True)
    return p.result()


def win_screen():
    w, h = 1024, 512
    p = Pen(w, h)
    for y in range(0, h, 4):
        p.rect((0, y, w, y + 4), fill=mix((90, 170, 250), (200, 236, 255), y / h))
    p.circle((880, 90), 50, fill=(255, 230, 90))
    p.rect((0, 400, w, h), fill=(90, 170, 70))
    # school building
    p.rect((80, 190, 440, 400), fill=(168, 58, 44))
    p.poly([(60, 190), (260, 110), (460, 190)], fill=(90, 60, 50))
    for r in range(2):
        for c in range(4):
            p.rect((110 + c * 84, 220 + r * 80, 150 + c * 84, 262 + r * 80), fill=(190, 220, 240))
    p.rect((230, 320, 290, 400), fill=(60, 120, 170))
    p.text((260, 168), "SCHOOL", 22, WHITE)
    rng = random.Random(301)
    for _ in range(120):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        col = [(240, 60, 60), (250, 200, 40), (60, 170, 250), (120, 220, 90), (230, 110, 200)][rng.randrange(5)]
        a = rng.uniform(0, math.pi)
        p.line([(x, y), (x + math.cos(a) * 10, y + math.sin(a) * 10)], col, 4)
    for i in range(7):
        nb = textures.notebook(i)()
        place(p, nb, (480 + i * 74, 380, 560 + i * 74, 460))
    p.fit_text((735, 190), "YOU WON!", 520, 110, (255, 230, 90), stroke=8, stroke_fill=(90, 40, 0))
    p.fit_text((735, 300), "You found all 7 notebooks and escaped!", 540, 28, WHITE, stroke=3,
               stroke_fill=(20, 40, 80))
    return p.result()


def gameover(i):
    captions = ["CAUGHT!", "DETENTION... FOREVER?", "SO CLOSE!", "TRY AGAIN!", "BETTER LUCK NEXT TIME"]

    def draw():
        w, h = 512, 512
        p = Pen(w, h)
        if i == 0:
            p.rect((0, 0, w, h), fill=(120, 10, 20))
            place(p, big_sprite(sprites.teacher_face("angry")), (16, 16, 496, 496))
        elif i == 1:
            hallway_backdrop(p, w, h, 0.55)
            place(p, big_sprite(sprites.teacher("slap2", "grin")), (136, 40, 376, 520))
        elif i == 2:
            p.rect((0, 0, w, h), fill=(58, 84, 132))
            for k in range(6):
                nb = textures.notebook(k)()
                x = 40 + (k % 3) * 150
                y = 60 + (k // 3) * 170
                place(p, nb.rotate(k * 23 - 50, expand=True, resample=Image.BICUBIC), (x, y, x + 150, y + 150))
            p.text((380, 400), "6/7", 64, WHITE, stroke=4, stroke_fill=OUTLINE)
        elif i == 3:
            p.rect((0, 0, w, h), fill=(36, 78, 56))
            place(p, big_sprite(sprites.teacher_face("talk2")), (56, 40, 456, 440))
        else:
            hallway_backdrop(p, w, h, 0.4)
            place(p, big_sprite(sprites.teacher("angry", "angry")), (146, 10, 366, 450))
        p.rect((0, 430, w, h), fill=(0, 0, 0, 170))
        p.fit_text((256, 470), captions[i], 480, 44, WHITE, stroke=3, stroke_fill=(120, 0, 10))
        return p.result()
    return draw


def gameover_rare():
    w, h = 512, 512
    p = Pen(w, h, (0, 0, 0))
    place(p, big_sprite(sprites.teacher_face("angry")), (-60, -20, 572, 612))
    return p.result()


HOUSE_AD_MARGIN = 40  # keeps the title clear of the picture's edges (and of the teacher)
HOUSE_AD_TITLE_STROKE = 6


def house_ad_title(p, xy, lines, column_w):
    """The gold title, one word per line or all on one, shrunk until its widest line and its
    outline fit a column of column_w centred on xy."""
    widest = max(lines.split("\n"), key=lambda line: p.text_width(line, 64))
    size = 64
    while size > 6 and p.text_width(widest, size) + 2 * HOUSE_AD_TITLE_STROKE > column_w:
        size -= 1
    p.text(xy, lines, size, (255, 230, 90), stroke=HOUSE_AD_TITLE_STROKE, stroke_fill=(60, 20, 10))


def house_ad(vertical):
    def draw():
        w, h = (512, 1024) if vertical else (1024, 512)
        p = Pen(w, h)
        hallway_backdrop(p, w, h, 0.9)
        p.rect((0, 0, w, h), fill=(10, 20, 60, 110))
        if vertical:
            place(p, big_sprite(sprites.teacher("wave1", "grin")), (136, 300, 376, 780))
            house_ad_title(p, (256, 120), "SEVEN\nNOTEBOOKS", w - 2 * HOUSE_AD_MARGIN)
            p.text((256, 250), "Can you find them all?", 26, WHITE, stroke=2, stroke_fill=OUTLINE)
            p.rrect((96, 840, 416, 930), 30, fill=(226, 160, 40), outline=WHITE, width=5)
            p.text((256, 885), "PLAY NOW", 40, WHITE, stroke=2, stroke_fill=OUTLINE)
        else:
            place(p, big_sprite(sprites.teacher("wave1", "grin")), (700, 40, 900, 440))
            # The text column runs from the margin to just short of the teacher at x=700.
            house_ad_title(p, (360, 150), "SEVEN NOTEBOOKS", 2 * (360 - HOUSE_AD_MARGIN))
            p.text((360, 240), "Can you find them all?", 30, WHITE, stroke=2, stroke_fill=OUTLINE)
            p.rrect((200, 320, 520, 410), 30, fill=(226, 160, 40), outline=WHITE, width=5)
            p.text((360, 365), "PLAY NOW", 40, WHITE, stroke=2, stroke_fill=OUTLINE)
        return p.result()
    return draw


def pictures():
    out = {
        "slot_frame.png": slot_frame,
        "slot_selected.png": slot_selected,
        "stamina_bg.png": stamina_bg,
        "stamina_fill.png": stamina_fill,
        "aim_dot.png": aim_dot,
        "tick.png": tick,
        "cross.png": cross,
        "item_0_nothing.png": item_nothing,
        "item_1_energy_bar.png": item_energy_bar,
        "item_2_door_lock.png": item_door_lock,
        "item_3_keys.png": item_keys,
        "item_4_soda.png": item_soda,
        "item_5_quarter.png": item_quarter,
        "item_6_tape.png": item_tape,
        "item_7_alarm_clock.png": item_alarm_clock,
        "button_round.png": button_round(False),
        "button_round_pressed.png": button_round(True),
        # The touch layout's main button (take, open, press) stands out in gold.
        "button_round_action.png": button_round(False, (214, 150, 30), (176, 120, 20)),
        "button_square.png": button_square(False),
        "button_square_pressed.png": button_square(True),
        "button_wide.png": button_wide(False),
        "button_wide_pressed.png": button_wide(True),
        "numpad_key.png": numpad_key(False),
        "numpad_key_pressed.png": numpad_key(True),
        "joystick_base.png": joystick_base,
        "joystick_knob.png": joystick_knob,
        "panel.png": panel,
        "panel_gameover.png": panel_gameover,
        "title.png": title,
        "warning.png": warning,
        "menu_background.png": menu_background,
        "howto.png": howto,
        "win_screen.png": win_screen,
        "gameover_rare.png": gameover_rare,
        "house_ad_horizontal.png": house_ad(False),
        "house_ad_vertical.png": house_ad(True),
    }
    for k in ("pause", "run", "look_back", "action", "use", "jump", "close", "back"):
        out["icon_%s.png" % k] = icon(k)
    for i in range(5):
        out["gameover_%d.png" % (i + 1)] = gameover(i)
    for f in range(1, 5):
        out["jumprope_%d.png" % f] = jumprope(f)
    return out

"""Character sprites: flat, front-facing cartoon figures with transparency.

All human figures share one scale: 256 x 512 canvases with the feet at the
bottom edge, so one world size per pixel gives every character its right height
(the girl is a head shorter than the bully, the adults taller still).
"""

import math

from .common import OUTLINE, Pen, mix, shade, smooth

W, H = 256, 512
GROUND = 506

SKIN = (246, 204, 168)
SKIN_DARK = (214, 160, 118)
WHITE = (255, 255, 255)
BLACK = (30, 26, 30)
ANGRY_SKIN = (236, 120, 100)


# ---------------------------------------------------------------------------
# body parts


def leg(p, pts, pant, shoe, width=26):
    p.limb(pts, pant, width)
    fx, fy = pts[-1]
    p.oval((fx - 20, fy - 6, fx + 20, fy + 12), shoe)
    p.ellipse((fx - 12, fy - 4, fx + 4, fy + 2), fill=shade(shoe, 1.4))


def arm(p, pts, sleeve, skin=SKIN, width=22, hand=True, hand_r=13):
    p.limb(pts, sleeve, width)
    if hand:
        p.oval((pts[-1][0] - hand_r, pts[-1][1] - hand_r, pts[-1][0] + hand_r, pts[-1][1] + hand_r), skin)


def open_hand(p, c, angle, skin=SKIN, size=1.0):
    """An open hand with fingers pointing along `angle` degrees (0 = up)."""
    cx, cy = c
    for k, da in enumerate((-30, -10, 10, 30)):
        a = math.radians(angle + da * 0.8)
        ln = (22 if k in (1, 2) else 18) * size
        tip = (cx + math.sin(a) * ln, cy - math.cos(a) * ln)
        p.limb([(cx, cy), tip], skin, 7 * size, ow=2.5)
    a = math.radians(angle - 80)
    p.limb([(cx, cy + 2), (cx + math.sin(a) * 16 * size, cy - math.cos(a) * 16 * size)], skin, 7 * size, ow=2.5)
    p.oval((cx - 12 * size, cy - 10 * size, cx + 12 * size, cy + 12 * size), skin, ow=2.5)


def torso(p, pts, fill, ow=3):
    p.blob(pts, fill, ow=ow)


def eyes(p, cx, cy, r, mood, look=(0, 0), pupil=BLACK):
    ex = r * 0.36
    ey = cy - r * 0.05
    for s in (-1, 1):
        x = cx + s * ex
        if mood in ("angry", "shout", "furious"):
            p.oval((x - r * 0.17, ey - r * 0.14, x + r * 0.17, ey + r * 0.2), WHITE, ow=2.5)
            p.circle((x + look[0] * r * 0.06, ey + r * 0.05), r * 0.075, fill=(160, 20, 20) if mood == "furious"
                     else pupil)
            # heavy brows slanting down to the middle
            p.blob([(x - s * r * 0.02, ey - r * 0.05), (x + s * r * 0.26, ey - r * 0.3),
                    (x + s * r * 0.24, ey - r * 0.4), (x - s * r * 0.08, ey - r * 0.16)], BLACK, ow=1)
        elif mood == "happy":
            p.arc((x - r * 0.15, ey - r * 0.12, x + r * 0.15, ey + r * 0.14), 190, 350, BLACK, r * 0.07)
        else:
            p.oval((x - r * 0.16, ey - r * 0.21, x + r * 0.16, ey + r * 0.19), WHITE, ow=2.5)
            p.circle((x + look[0] * r * 0.07, ey + look[1] * r * 0.07 + r * 0.02), r * 0.085, fill=pupil)
            p.circle((x + look[0] * r * 0.07 - r * 0.03, ey + look[1] * r * 0.07 - r * 0.02), r * 0.025,
                     fill=WHITE)
            if mood != "plain":
                lift = 0.36 if mood in ("smile", "talk1", "talk2", "grin") else 0.32
                p.arc((x - r * 0.17, ey - r * (lift + 0.12), x + r * 0.17, ey - r * (lift - 0.12)), 200, 340, BLACK,
                      r * 0.06)


def mouth(p, cx, cy, r, mood):
    my = cy + r * 0.42
    red = (150, 40, 50)
    if mood == "smile":
        p.chord((cx - r * 0.34, my - r * 0.3, cx + r * 0.34, my + r * 0.3), 0, 180, fill=red, outline=BLACK,
                width=r * 0.05)
        p.chord((cx - r * 0.3, my - r * 0.1, cx + r * 0.3, my + r * 0.1), 0, 180, fill=WHITE)
        p.chord((cx - r * 0.16, my + r * 0.14, cx + r * 0.16, my + r * 0.38), 180, 360, fill=(230, 110, 120))
    elif mood in ("grin", "happy"):
        p.chord((cx - r * 0.42, my - r * 0.38, cx + r * 0.42, my + r * 0.38), 0, 180, fill=red, outline=BLACK,
                width=r * 0.05)
        p.chord((cx - r * 0.38, my - r * 0.12, cx + r * 0.38, my + r * 0.12), 0, 180, fill=WHITE)
        p.chord((cx - r * 0.2, my + r * 0.18, cx + r * 0.2, my + r * 0.46), 180, 360, fill=(230, 110, 120))
    elif mood == "talk1":
        p.oval((cx - r * 0.2, my - r * 0.1, cx + r * 0.2, my + r * 0.14), red, ow=r * 0.05)
        p.rect((cx - r * 0.14, my - r * 0.08, cx + r * 0.14, my - r * 0.03), fill=WHITE)
    elif mood == "talk2":
        p.oval((cx - r * 0.22, my - r * 0.14, cx + r * 0.22, my + r * 0.26), red, ow=r * 0.05)
        p.rect((cx - r * 0.15, my - r * 0.11, cx + r * 0.15, my - r * 0.05), fill=WHITE)
        p.ellipse((cx - r * 0.12, my + r * 0.08, cx + r * 0.12, my + r * 0.22), fill=(230, 110, 120))
    elif mood == "angry" or mood == "furious":
        # gritted teeth
        p.rbox((cx - r * 0.32, my - r * 0.1, cx + r * 0.32, my + r * 0.14), r * 0.06, WHITE, ow=r * 0.05)
        p.line([(cx - r * 0.32, my + r * 0.02), (cx + r * 0.32, my + r * 0.02)], BLACK, r * 0.03)
        for k in range(-2, 3):
            x = cx + k * r * 0.12
            p.line([(x, my - r * 0.1), (x, my + r * 0.14)], BLACK, r * 0.025, round_caps=False)
    elif mood == "shout":
        p.oval((cx - r * 0.26, my - r * 0.16, cx + r * 0.26, my + r * 0.3), red, ow=r * 0.05)
        p.rect((cx - r * 0.18, my - r * 0.13, cx + r * 0.18, my - r * 0.06), fill=WHITE)
        p.ellipse((cx - r * 0.14, my + r * 0.1, cx + r * 0.14, my + r * 0.26), fill=(230, 110, 120))
    elif mood == "smirk":
        p.line([(cx - r * 0.26, my + r * 0.02), (cx + r * 0.06, my + r * 0.06), (cx + r * 0.3, my - r * 0.1)], BLACK,
               r * 0.07)
    elif mood == "frown":
        p.arc((cx - r * 0.28, my, cx + r * 0.28, my + r * 0.3), 200, 340, BLACK, r * 0.07)
    else:
        p.line([(cx - r * 0.2, my), (cx + r * 0.2, my)], BLACK, r * 0.06)


def glasses(p, cx, cy, r):
    ey = cy - r * 0.05
    for s in (-1, 1):
        x = cx + s * r * 0.36
        p.circle((x, ey), r * 0.27, fill=(200, 230, 255, 70))
        p.circle((x, ey), r * 0.27, outline=BLACK, width=r * 0.06)
    p.arc((cx - r * 0.12, ey - r * 0.1, cx + r * 0.12, ey + r * 0.1), 200, 340, BLACK, r * 0.05)
    p.line([(cx - r * 0.62, ey - r * 0.04), (cx - r * 0.9, ey - r * 0.1)], BLACK, r * 0.05)
    p.line([(cx + r * 0.62, ey - r * 0.04), (cx + r * 0.9, ey - r * 0.1)], BLACK, r * 0.05)


def head_base(p, cx, cy, r, skin, ears=True, jaw=1.0):
    if ears:
        for s in (-1, 1):
            p.oval((cx + s * r * 0.92 - r * 0.16, cy - r * 0.12, cx + s * r * 0.92 + r * 0.16, cy + r * 0.24), skin)
    p.oval((cx - r, cy - r, cx + r, cy + r * jaw), skin)


def nose(p, cx, cy, r, skin, big=False):
    k = 1.5 if big else 1.0
    p.ellipse((cx - r * 0.1 * k, cy + r * 0.08, cx + r * 0.1 * k, cy + r * 0.26 * k), fill=shade(skin, 0.85))


def cheeks(p, cx, cy, r, col=(240, 140, 140, 110)):
    for s in (-1, 1):
        p.ellipse((cx + s * r * 0.58 - r * 0.14, cy + r * 0.2, cx + s * r * 0.58 + r * 0.14, cy + r * 0.36), fill=col)


# ---------------------------------------------------------------------------
# the teacher


T_SWEATER = (226, 170, 48)
T_SHIRT = (170, 210, 236)
T_PANTS = (92, 66, 52)
T_HAIR = (88, 56, 34)
RULER = (236, 196, 90)


def teacher_head(p, cx, cy, r, mood, skin=SKIN):
    # hair behind the head: side tufts
    for s in (-1, 1):
        p.blob([(cx + s * r * 0.7, cy - r * 0.55), (cx + s * r * 1.12, cy - r * 0.2), (cx + s * r * 1.0, cy + r * 0.05),
                (cx + s * r * 0.8, cy - r * 0.1)], T_HAIR)
    head_base(p, cx, cy, r, skin)
    # big swoop of hair with a cowlick
    p.blob([(cx - r * 0.95, cy - r * 0.25), (cx - r * 0.9, cy - r * 0.75), (cx - r * 0.4, cy - r * 1.08),
            (cx + r * 0.3, cy - r * 1.1), (cx + r * 0.85, cy - r * 0.8), (cx + r * 0.98, cy - r * 0.3),
            (cx + r * 0.7, cy - r * 0.55), (cx + r * 0.1, cy - r * 0.62), (cx - r * 0.5, cy - r * 0.5)], T_HAIR)
    p.limb([(cx + r * 0.05, cy - r * 1.04), (cx + r * 0.2, cy - r * 1.32), (cx + r * 0.45, cy - r * 1.38)], T_HAIR,
           r * 0.1, ow=2)
    p.line([(cx - r * 0.5, cy - r * 0.78), (cx + r * 0.2, cy - r * 0.92)], shade(T_HAIR, 1.3), r * 0.04)
    eyes(p, cx, cy, r, mood)
    nose(p, cx, cy, r, skin, big=True)
    if mood in ("smile", "grin", "talk1", "talk2", "happy"):
        cheeks(p, cx, cy, r)
    mouth(p, cx, cy, r, mood)
    glasses(p, cx, cy, r)


def teacher_body(p, pose, mood="smile", skin=SKIN, ruler=True):
    """pose: idle, slap1, slap2, angry, wave1, wave2, tutor."""
    hx, hy, hr = 128, 100, 56
    # legs
    leg(p, [(108, 318), (104, 410), (100, 496)], T_PANTS, BLACK)
    leg(p, [(148, 318), (152, 410), (156, 496)], T_PANTS, BLACK)
    # arms behind the torso are drawn after it; pick the points now
    sh_l, sh_r = (86, 186), (170, 186)
    if pose in ("idle", "tutor"):
        left = [sh_l, (72, 250), (80, 310)]
        right = [sh_r, (184, 250), (178, 310)] if pose == "idle" else [sh_r, (190, 246), (150, 262)]
    elif pose == "slap1":
        left = [sh_l, (56, 230), (80, 262)]
        right = [sh_r, (214, 140), (204, 70)]
    elif pose == "slap2":
        left = [sh_l, (60, 238), (92, 268)]
        right = [sh_r, (196, 226), (132, 262)]
    elif pose == "angry":
        left = [sh_l, (44, 150), (40, 86)]
        right = [sh_r, (214, 140), (210, 72)]
    elif pose in ("wave1", "wave2"):
        left = [sh_l, (72, 250), (96, 292)]
        hand = (214, 66) if pose == "wave1" else (232, 84)
        right = [sh_r, (212, 150), hand]
    else:
        left = [sh_l, (72, 250), (80, 310)]
        right = [sh_r, (184, 250), (178, 310)]
    # torso: shirt, then sweater vest
    torso(p, [(84, 176), (172, 176), (176, 250), (168, 326), (88, 326), (80, 250)], T_SHIRT)
    torso(p, [(92, 184), (118, 184), (128, 230), (138, 184), (164, 184), (170, 250), (164, 328), (92, 328),
              (86, 250)], T_SWEATER)
    for k in range(3):
        y = 236 + k * 28
        p.poly([(128, y), (140, y + 14), (128, y + 28), (116, y + 14)], fill=shade(T_SWEATER, 0.82))
    p.rect((92, 320, 164, 332), fill=(60, 44, 36))
    p.rect((122, 320, 134, 332), fill=(220, 200, 120))
    # collar and bow tie
    p.blob([(110, 170), (128, 190), (146, 170), (140, 164), (116, 164)], WHITE, ow=2)
    p.blob([(112, 176), (128, 186), (112, 196)], (206, 40, 50), ow=2)
    p.blob([(144, 176), (128, 186), (144, 196)], (206, 40, 50), ow=2)
    p.oval((123, 181, 133, 191), (226, 60, 70), ow=2)
    arm(p, left, T_SHIRT, skin)
    if pose in ("wave1", "wave2"):
        arm(p, right, T_SHIRT, skin, hand=False)
        open_hand(p, right[-1], 10 if pose == "wave1" else 35, skin)
    else:
        arm(p, right, T_SHIRT, skin)
    if pose == "tutor":
        # a notebook held against the chest
        p.rbox((130, 226, 176, 286), 3, (50, 110, 210), ow=2.5)
        p.rect((134, 240, 172, 252), fill=WHITE)
        p.oval((144, 252, 164, 272), skin)
    # the ruler
    if ruler and pose != "tutor":
        hxr, hyr = right[-1]
        if pose in ("idle", "wave1", "wave2"):
            a, b = (hxr, hyr - 14), (hxr + 6, hyr + 96)
            if pose != "idle":
                hxr, hyr = left[-1]
                a, b = (hxr, hyr - 14), (hxr - 4, hyr + 96)
        elif pose == "slap2":
            a, b = (hxr + 30, hyr - 4), (hxr - 96, hyr + 12)
        else:
            a, b = (hxr - 4, hyr + 14), (hxr + 10, hyr - 110)
        p.limb([a, b], RULER, 13, ow=2.5)
        for k in range(1, 8):
            t = k / 8
            q = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            p.circle(q, 1.6, fill=(120, 90, 40))
        # fist over the ruler
        p.oval((hxr - 13, hyr - 13, hxr + 13, hyr + 13), skin)
    teacher_head(p, hx, hy, hr, mood, skin)
    if pose == "slap2":
        # motion lines and an impact star where the ruler meets the palm
        for k, (dx, dy) in enumerate(((0, -40), (18, -34), (34, -22))):
            p.arc((120 + dx - 50, 200 + dy, 120 + dx + 50, 300 + dy), 200, 260, (255, 255, 255, 200), 4)
        star = []
        for k in range(16):
            rr = 30 if k % 2 == 0 else 14
            a = math.radians(k * 22.5)
            star.append((60 + math.cos(a) * rr, 262 + math.sin(a) * rr))
        p.blob(star, (255, 236, 90), ow=2.5)
    if pose == "slap1":
        for k in range(3):
            p.arc((170 - k * 6, 30 + k * 10, 250 + k * 6, 110 + k * 10), 290, 350, (255, 255, 255, 200), 3)


def teacher(pose, mood):
    def draw():
        p = Pen(W, H)
        skin = ANGRY_SKIN if mood == "angry" else SKIN
        teacher_body(p, pose, mood, skin)
        return p.result()
    return draw


def teacher_face(mood):
    """Close-up of the teacher's head for the math screen (256 x 256)."""
    def draw():
        p = Pen(256, 256)
        skin = ANGRY_SKIN if mood == "angry" else SKIN
        # shoulders and bow tie peeking in at the bottom
        p.blob([(20, 256), (40, 222), (100, 206), (156, 206), (216, 222), (236, 256)], T_SWEATER)
        p.blob([(96, 206), (128, 240), (160, 206)], T_SHIRT, ow=2)
        p.blob([(104, 214), (128, 226), (104, 240)], (206, 40, 50), ow=2)
        p.blob([(152, 214), (128, 226), (152, 240)], (206, 40, 50), ow=2)
        teacher_head(p, 128, 118, 84, mood, skin)
        if mood == "angry":
            for k, (x, y) in enumerate(((34, 40), (220, 44))):
                p.line([(x - 10, y - 10), (x + 10, y + 10)], (220, 30, 30), 5)
                p.line([(x + 10, y - 10), (x - 10, y + 10)], (220, 30, 30), 5)
        return p.result()
    return draw


# ---------------------------------------------------------------------------
# the principal

P_SUIT = (44, 56, 96)
P_HAIR = (190, 190, 196)


def principal_head(p, cx, cy, r, mood, skin):
    head_base(p, cx, cy, r, skin)
    # bald crown with a shine, grey hair on the sides
    for s in (-1, 1):
        p.blob([(cx + s * r * 0.98, cy - r * 0.3), (cx + s * r * 0.72, cy - r * 0.74), (cx + s * r * 0.6, cy - r * 0.5),
                (cx + s * r * 0.88, cy + r * 0.1)], P_HAIR, ow=2)
    p.ellipse((cx - r * 0.5, cy - r * 0.9, cx - r * 0.1, cy - r * 0.7), fill=(255, 255, 255, 140))
    eyes(p, cx, cy, r, "angry" if mood in ("angry", "shout") else "plain")
    if mood not in ("angry", "shout"):
        for s in (-1, 1):
            x = cx + s * r * 0.36
            p.blob([(x - r * 0.22, cy - r * 0.32), (x + r * 0.22, cy - r * 0.32), (x + r * 0.2, cy - r * 0.24),
                    (x - r * 0.2, cy - r * 0.24)], P_HAIR, ow=1.5)
    nose(p, cx, cy, r, skin, big=True)
    mouth(p, cx, cy + r * 0.12, r, mood if mood in ("shout", "angry") else "frown")
    # moustache
    p.blob([(cx - r * 0.46, cy + r * 0.42), (cx - r * 0.3, cy + r * 0.26), (cx, cy + r * 0.3), (cx + r * 0.3, cy + r * 0.26),
            (cx + r * 0.46, cy + r * 0.42), (cx + r * 0.2, cy + r * 0.4), (cx, cy + r * 0.36), (cx - r * 0.2, cy + r * 0.4)],
           P_HAIR, ow=2)


def principal(pose):
    def draw():
        p = Pen(W, H)
        angry = pose == "angry"
        skin = ANGRY_SKIN if angry else SKIN
        if pose == "walk1":
            legs = ([(104, 340), (92, 420), (80, 496)], [(152, 340), (160, 420), (166, 490)])
            arms = ([(78, 214), (64, 280), (82, 336)], [(178, 214), (196, 270), (200, 322)])
        elif pose == "walk2":
            legs = ([(104, 340), (98, 420), (90, 490)], [(152, 340), (164, 420), (176, 496)])
            arms = ([(78, 214), (58, 270), (56, 322)], [(178, 214), (192, 280), (174, 336)])
        elif angry:
            legs = ([(104, 340), (94, 420), (84, 496)], [(152, 340), (162, 420), (172, 496)])
            arms = ([(78, 214), (56, 260), (74, 318)], [(178, 214), (214, 170), (224, 108)])
        else:
            legs = ([(104, 340), (100, 420), (96, 496)], [(152, 340), (156, 420), (160, 496)])
            arms = ([(78, 214), (62, 276), (70, 334)], [(178, 214), (194, 276), (186, 334)])
        for lg in legs:
            leg(p, lg, shade(P_SUIT, 0.85), BLACK, 30)
        # round body: jacket with shirt and tie
        torso(p, [(76, 206), (180, 206), (196, 260), (192, 330), (176, 352), (80, 352), (64, 330), (60, 260)], P_SUIT)
        p.blob([(106, 204), (150, 204), (140, 300), (128, 310), (116, 300)], WHITE, ow=2)
        p.blob([(122, 214), (134, 214), (138, 280), (128, 294), (118, 280)], (240, 196, 40), ow=2)
        p.blob([(118, 206), (138, 206), (134, 218), (122, 218)], (220, 170, 30), ow=2)
        # lapels
        p.blob([(106, 204), (120, 250), (104, 236), (92, 210)], shade(P_SUIT, 1.25), ow=2)
        p.blob([(150, 204), (136, 250), (152, 236), (164, 210)], shade(P_SUIT, 1.25), ow=2)
        for y in (300, 326):
            p.circle((150, y), 4, fill=(200, 180, 100))
        # whistle on a red lanyard
        p.line([(108, 208), (100, 258), (92, 280)], (210, 40, 40), 3)
        p.line([(148, 208), (98, 262)], (210, 40, 40), 3)
        p.rbox((80, 276, 104, 290), 5, (200, 200, 210), ow=2)
        for a in arms:
            arm(p, a, P_SUIT, skin, width=28, hand=not angry or a is arms[0], hand_r=14)
        if angry:
            # pointing finger raised at the player
            hx, hy = arms[1][-1]
            p.oval((hx - 14, hy - 14, hx + 14, hy + 14), skin)
            p.limb([(hx, hy - 6), (hx + 2, hy - 40)], skin, 10, ow=2.5)
        principal_head(p, 128, 142, 60, "shout" if angry else "plain", skin)
        if angry:
            for k in range(3):
                a = math.radians(-60 + k * 60)
                x0, y0 = 128 + math.sin(a) * 90, 142 - math.cos(a) * 90
                x1, y1 = 128 + math.sin(a) * 110, 142 - math.cos(a) * 110
                p.line([(x0, y0), (x1, y1)], (220, 30, 30), 6)
        return p.result()
    return draw


# ---------------------------------------------------------------------------
# the jump-rope girl

G_DRESS = (236, 96, 150)
G_HAIR = (150, 80, 40)
ROPE = (80, 200, 120)


def girl_head(p, cx, cy, r, mood):
    # pigtails with bows
    for s in (-1, 1):
        p.oval((cx + s * r * 1.05 - r * 0.32, cy - r * 0.1, cx + s * r * 1.05 + r * 0.32, cy + r * 0.6), G_HAIR)
        p.blob([(cx + s * r * 0.82, cy - r * 0.16), (cx + s * r * 1.1, cy - r * 0.44), (cx + s * r * 1.22, cy - r * 0.1),
                (cx + s * r * 1.1, cy + r * 0.12)], (250, 220, 60), ow=2)
    head_base(p, cx, cy, r, SKIN, ears=False)
    p.blob([(cx - r * 0.98, cy - r * 0.05), (cx - r * 0.9, cy - r * 0.6), (cx - r * 0.4, cy - r * 1.0),
            (cx + r * 0.4, cy - r * 1.0), (cx + r * 0.9, cy - r * 0.6), (cx + r * 0.98, cy - r * 0.05),
            (cx + r * 0.7, cy - r * 0.4), (cx + r * 0.2, cy - r * 0.5), (cx - r * 0.1, cy - r * 0.34),
            (cx - r * 0.4, cy - r * 0.52), (cx - r * 0.76, cy - r * 0.4)], G_HAIR)
    eyes(p, cx, cy, r, mood)
    for s in (-1, 1):
        x = cx + s * r * 0.36
        for k in range(3):
            p.line([(x + s * r * (0.06 + k * 0.06), cy - r * 0.24), (x + s * r * (0.1 + k * 0.08), cy - r * 0.32)], BLACK,
                   r * 0.035)
    cheeks(p, cx, cy, r)
    for k in range(5):
        p.circle((cx - r * 0.5 + (k % 3) * r * 0.06, cy + r * 0.24 + (k // 3) * r * 0.06), r * 0.02, fill=(200, 120, 80))
    mouth(p, cx, cy, r, mood)


def girl(pose):
    def draw():
        p = Pen(W, H)
        lift = {"jump2": 44, "jump1": 10}.get(pose, 0)
        base = GROUND - lift
        if pose == "jump2":
            legs = ([(114, base - 120), (98, base - 64), (110, base - 10)], [(142, base - 120), (158, base - 64),
                                                                             (146, base - 10)])
        else:
            legs = ([(114, base - 120), (110, base - 60), (108, base - 10)], [(142, base - 120), (146, base - 60),
                                                                              (148, base - 10)])
        hand_y = {"idle": base - 150, "jump1": base - 170, "jump2": base - 150, "jump3": base - 140}[pose]
        hands = ((56, hand_y), (200, hand_y))
        # the rope: behind the body when it swings over the head
        rope_back = pose in ("jump1",)
        if rope_back:
            p.limb(smooth([hands[0], (60, base - 300), (128, base - 372), (196, base - 300), hands[1]]), ROPE, 5, ow=2)
        for lg in legs:
            p.limb(lg, SKIN, 16)
            fx, fy = lg[-1]
            p.oval((fx - 16, fy - 4, fx + 16, fy + 10), (240, 240, 250))
            p.line([(fx - 10, fy), (fx + 6, fy)], (236, 96, 150), 3)
        # dress
        top = base - 250
        torso(p, [(104, top), (152, top), (160, top + 60), (188, top + 132), (68, top + 132), (96, top + 60)], G_DRESS)
        p.line([(70, top + 122), (186, top + 122)], WHITE, 4)
        for k in range(4):
            p.circle((96 + k * 22, top + 96), 4, fill=WHITE)
        p.blob([(110, top), (128, top + 18), (146, top)], WHITE, ow=2)
        for h in hands:
            p.limb([(108 if h[0] < 128 else 148, top + 14), ((h[0] + (108 if h[0] < 128 else 148)) / 2, top + 60), h],
                   SKIN, 14)
            # rope handles
            p.rbox((h[0] - 6, h[1] - 8, h[0] + 6, h[1] + 22), 4, (240, 200, 40), ow=2)
            p.oval((h[0] - 9, h[1] - 9, h[0] + 9, h[1] + 9), SKIN, ow=2.5)
        if not rope_back:
            if pose == "jump2":
                pts = [(hands[0][0], hands[0][1] + 20), (74, base + 4), (128, base + 20), (182, base + 4),
                       (hands[1][0], hands[1][1] + 20)]
            elif pose == "jump3":
                pts = [(hands[0][0], hands[0][1] + 20), (50, base - 60), (128, base - 80), (206, base - 60),
                       (hands[1][0], hands[1][1] + 20)]
            else:
                pts = [(hands[0][0], hands[0][1] + 20), (60, base - 10), (128, base + 2), (196, base - 10),
                       (hands[1][0], hands[1][1] + 20)]
            p.limb(smooth(pts), ROPE, 5, ow=2)
        girl_head(p, 128, top - 46, 50, "grin" if pose != "idle" else "smile")
        if pose == "jump2":
            for x in (90, 166):
                p.arc((x - 20, base + 2, x + 20, base + 14), 200, 340, (255, 255, 255, 200), 3)
        return p.result()
    return draw


# ---------------------------------------------------------------------------
# the bully

B_SHIRT = (70, 150, 70)
B_JEANS = (60, 90, 150)
B_CAP = (210, 40, 40)


def bully_head(p, cx, cy, r, mood):
    head_base(p, cx, cy, r, SKIN_DARK, jaw=1.06)
    # cap worn backwards
    p.chord((cx - r * 0.98, cy - r * 1.04, cx + r * 0.98, cy + r * 0.3), 180, 360, fill=B_CAP, outline=OUTLINE,
            width=3)
    p.rbox((cx - r * 0.3, cy - r * 0.5, cx + r * 0.3, cy - r * 0.36), 3, shade(B_CAP, 0.7), ow=2)
    p.rbox((cx - r * 1.18, cy - r * 0.42, cx - r * 0.7, cy - r * 0.3), 4, shade(B_CAP, 0.8), ow=2)
    eyes(p, cx, cy, r, "angry" if mood == "taunt" else "plain", look=(0.6, 0))
    if mood != "taunt":
        p.blob([(cx - r * 0.58, cy - r * 0.3), (cx - r * 0.16, cy - r * 0.22), (cx - r * 0.16, cy - r * 0.16),
                (cx - r * 0.58, cy - r * 0.22)], BLACK, ow=1)
        p.blob([(cx + r * 0.16, cy - r * 0.4), (cx + r * 0.58, cy - r * 0.46), (cx + r * 0.58, cy - r * 0.38),
                (cx + r * 0.16, cy - r * 0.32)], BLACK, ow=1)
    nose(p, cx, cy, r, SKIN_DARK, big=True)
    # plaster across the nose
    p.rbox((cx - r * 0.2, cy + r * 0.1, cx + r * 0.2, cy + r * 0.2), 2, (250, 230, 190), ow=1.5)
    for k in range(6):
        p.circle((cx + (-1) ** k * r * (0.45 + (k % 3) * 0.06), cy + r * (0.22 + (k // 2) * 0.04)), r * 0.025,
                 fill=(170, 100, 60))
    mouth(p, cx, cy, r, "smirk" if mood != "taunt" else "grin")


def bully(pose):
    def draw():
        p = Pen(W, H)
        leg(p, [(102, 360), (96, 430), (92, 494)], B_JEANS, (240, 240, 240), 34)
        leg(p, [(154, 360), (160, 430), (164, 494)], B_JEANS, (240, 240, 240), 34)
        torso(p, [(66, 214), (190, 214), (206, 280), (196, 372), (60, 372), (50, 280)], B_SHIRT)
        p.text((128, 318), "#1", 28, (250, 240, 120), stroke=2, stroke_fill=OUTLINE)
        p.rect((60, 360, 196, 372), fill=(70, 50, 40))
        if pose == "idle":
            # arms crossed over the chest
            arm(p, [(70, 226), (52, 290), (150, 280)], B_SHIRT, SKIN_DARK, width=34, hand_r=15)
            arm(p, [(186, 226), (204, 290), (106, 276)], B_SHIRT, SKIN_DARK, width=34, hand_r=15)
        else:
            # one hand out, palm up: "hand it over"
            arm(p, [(70, 226), (54, 300), (70, 356)], B_SHIRT, SKIN_DARK, width=34, hand_r=15)
            arm(p, [(186, 226), (226, 270), (222, 318)], B_SHIRT, SKIN_DARK, width=34, hand=False)
            open_hand(p, (218, 326), 0, SKIN_DARK, 1.2)
        bully_head(p, 128, 156, 64, "taunt" if pose == "taunt" else "idle")
        return p.result()
    return draw


# ---------------------------------------------------------------------------
# the crafters: a cardboard craft creature

BOX = (200, 156, 100)


def crafter(angry):
    def draw():
        p = Pen(256, 256)
        body = BOX if not angry else (206, 130, 90)
        # paper-tube legs and pipe-cleaner arms
        for x in (92, 164):
            p.limb([(x, 196), (x + (6 if x > 128 else -6), 244)], (240, 240, 236), 18)
            p.oval((x - 18, 236, x + 18, 252), (60, 60, 70))
        wob = 12 if angry else 0
        p.limb([(44, 130), (18, 108 - wob), (14, 70 - wob)], (240, 80, 160), 8, ow=2)
        p.limb([(212, 130), (240, 108 - wob), (244, 70 - wob)], (60, 180, 230), 8, ow=2)
        # scissors in one hand, a glue stick in the other
        p.limb([(14, 70 - wob), (6, 40 - wob)], (200, 200, 210), 5, ow=2)
        p.limb([(14, 70 - wob), (24, 40 - wob)], (200, 200, 210), 5, ow=2)
        p.circle((10, 78 - wob), 7, outline=(230, 40, 40), width=4)
        p.circle((20, 78 - wob), 7, outline=(230, 40, 40), width=4)
        p.rbox((236, 34 - wob, 252, 70 - wob), 3, (250, 250, 250), ow=2)
        p.rect((236, 34 - wob, 252, 44 - wob), fill=(160, 80, 200))
        # the box: top face, side face, front face
        p.blob([(44, 60), (74, 30), (222, 30), (212, 60)], shade(body, 1.15))
        p.blob([(212, 60), (222, 30), (222, 180), (212, 204)], shade(body, 0.75))
        p.blob([(44, 60), (212, 60), (212, 204), (44, 204)], body)
        # flaps and tape
        p.blob([(74, 30), (60, 10), (150, 10), (150, 30)], shade(body, 1.05), ow=2.5)
        p.blob([(150, 30), (150, 8), (226, 14), (222, 30)], shade(body, 0.95), ow=2.5)
        p.rect((120, 56, 136, 110), fill=(220, 200, 150, 220))
        # crayon doodles
        p.line([(56, 180), (70, 170), (84, 182), (98, 170)], (60, 120, 220), 3)
        p.circle((190, 184), 8, outline=(240, 180, 30), width=3)
        if not angry:
            for x in (92, 160):
                p.oval((x - 24, 80, x + 24, 128), WHITE, ow=3)
                p.circle((x + 6, 108), 11, fill=BLACK)
                p.circle((x + 2, 103), 3, fill=WHITE)
            p.arc((92, 130, 164, 182), 20, 160, (40, 40, 40), 5)
            p.ellipse((66, 140, 84, 152), fill=(250, 140, 140, 160))
            p.ellipse((172, 140, 190, 152), fill=(250, 140, 140, 160))
        else:
            for s, x in ((-1, 92), (1, 160)):
                p.oval((x - 24, 86, x + 24, 126), WHITE, ow=3)
                p.circle((x - s * 4, 108), 12, fill=(220, 20, 20))
                p.circle((x - s * 4, 108), 5, fill=BLACK)
                p.blob([(x - 30, 76 + (s + 1) * 8), (x + 30, 76 + (1 - s) * 8), (x + 30, 86 + (1 - s) * 8),
                        (x - 30, 86 + (s + 1) * 8)], BLACK, ow=1)
            teeth = [(78, 146)]
            for k in range(9):
                teeth.append((84 + k * 11, 172 if k % 2 == 0 else 150))
            teeth.append((184, 146))
            teeth.append((176, 190))
            teeth.append((80, 190))
            p.blob(teeth, (90, 20, 30), ow=3)
            for k in range(0, 8, 2):
                x = 84 + k * 11
                p.poly([(x, 150), (x + 11, 150), (x + 5.5, 166)], fill=WHITE)
            # red angry scribbles
            for (x, y) in ((30, 20), (232, 200), (20, 210)):
                p.line([(x - 10, y), (x + 10, y - 6), (x - 8, y + 6), (x + 12, y + 2)], (230, 30, 30), 3)
        return p.result()
    return draw


# ---------------------------------------------------------------------------
# the sweeper: a broom machine

SW_BODY = (244, 190, 40)


def sweeper(frame):
    def draw():
        p = Pen(256, 256)
        # beacon
        lit = frame != 1
        p.rbox((118, 6, 138, 22), 4, (255, 120, 30) if lit else (170, 80, 30), ow=2.5)
        if lit:
            p.circle((128, 14), 20, fill=(255, 160, 40, 70))
        p.rect((124, 22, 132, 36), fill=(80, 80, 86))
        # body
        p.rbox((36, 36, 220, 186), 18, SW_BODY)
        p.rect((36, 150, 220, 172), fill=(40, 40, 44))
        for k in range(9):
            x = 36 + k * 22
            p.poly([(x, 150), (x + 11, 150), (x + 21, 172), (x + 10, 172)], fill=(250, 210, 40))
        p.rect((36, 150, 220, 172), outline=OUTLINE, width=2.5)
        # headlight eyes and a grille mouth
        for x in (88, 168):
            p.oval((x - 26, 58, x + 26, 110), (255, 255, 230))
            p.circle((x + (4 if frame == 2 else -2), 86), 12, fill=BLACK)
            p.circle((x - 2, 80), 4, fill=WHITE)
        p.rbox((94, 120, 162, 140), 5, (70, 70, 76), ow=2.5)
        for x in range(104, 160, 10):
            p.line([(x, 122), (x, 138)], (150, 150, 156), 2, round_caps=False)
        # wheels
        for x in (66, 190):
            p.oval((x - 22, 178, x + 22, 222), (40, 40, 44))
            p.circle((x, 200), 8, fill=(170, 170, 176))
        # the broom head: a long brush bar with bristles
        p.rbox((20, 210, 236, 226), 5, (150, 90, 40))
        rng_off = {0: 0, 1: 5, 2: -5}[frame]
        for k in range(36):
            x = 24 + k * 6
            p.line([(x, 226), (x + rng_off + (k % 3 - 1) * 2, 252)], (230, 200, 120), 3)
        # round side brushes
        for cx in (22, 234):
            p.circle((cx, 236), 16, fill=(110, 110, 116), outline=OUTLINE, width=2.5)
            for k in range(8):
                a = math.radians(k * 45 + frame * 20)
                p.line([(cx, 236), (cx + math.cos(a) * 18, 236 + math.sin(a) * 18)], (240, 220, 150), 2)
        if frame:
            for x, y, r in ((14, 200, 8), (240, 196, 10), (30, 186, 5)):
                p.circle((x + frame * 3, y), r, fill=(210, 200, 180, 150))
        return p.result()
    return draw


# ---------------------------------------------------------------------------
# soda spray cloud

def soda_spray():
    p = Pen(256, 256)
    import random
    rng = random.Random(201)
    for _ in range(40):
        x = rng.uniform(40, 216)
        y = rng.uniform(50, 206)
        r = rng.uniform(14, 36)
        p.circle((x, y), r, fill=mix((190, 80, 60), (250, 220, 200), rng.random()) [:3] + (140,))
    for _ in range(60):
        x = rng.uniform(30, 226)
        y = rng.uniform(30, 226)
        p.circle((x, y), rng.uniform(2, 6), fill=(255, 255, 255, 200))
    return p.result()


def pictures():
    return {
        "teacher_idle.png": teacher("idle", "smile"),
        "teacher_slap_1.png": teacher("slap1", "grin"),
        "teacher_slap_2.png": teacher("slap2", "grin"),
        "teacher_angry.png": teacher("angry", "angry"),
        "tutor_idle.png": teacher("tutor", "smile"),
        "tutor_wave_1.png": teacher("wave1", "grin"),
        "tutor_wave_2.png": teacher("wave2", "talk2"),
        "teacher_face_normal.png": teacher_face("smile"),
        "teacher_face_talk_1.png": teacher_face("talk1"),
        "teacher_face_talk_2.png": teacher_face("talk2"),
        "teacher_face_angry.png": teacher_face("angry"),
        "principal_idle.png": principal("idle"),
        "principal_walk_1.png": principal("walk1"),
        "principal_walk_2.png": principal("walk2"),
        "principal_angry.png": principal("angry"),
        "girl_idle.png": girl("idle"),
        "girl_jump_1.png": girl("jump1"),
        "girl_jump_2.png": girl("jump2"),
        "girl_jump_3.png": girl("jump3"),
        "bully_idle.png": bully("idle"),
        "bully_taunt.png": bully("taunt"),
        "crafters_normal.png": crafter(False),
        "crafters_angry.png": crafter(True),
        "sweeper_idle.png": sweeper(0),
        "sweeper_move_1.png": sweeper(1),
        "sweeper_move_2.png": sweeper(2),
        "soda_spray.png": soda_spray,
    }

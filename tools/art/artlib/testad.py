"""The test ad network's creative: the picture a shown test ad puts on the screen."""

from .common import OUTLINE, Pen

WHITE = (255, 255, 255, 255)


def test_creative():
    w, h = 1024, 576
    p = Pen(w, h, bg=(28, 44, 92, 255))
    # Diagonal bands, so the picture reads as a placeholder at a glance.
    for i in range(-6, 14):
        x = i * 96
        p.poly([(x, h), (x + 48, h), (x + 48 + 330, 0), (x + 330, 0)], fill=(36, 58, 118, 255))
    p.rrect((112, 96, 912, 480), 36, fill=(245, 240, 226, 255), outline=OUTLINE, width=6)
    # A notebook with the three signs, the game's own motif.
    p.rrect((168, 160, 388, 420), 18, fill=(214, 64, 58, 255), outline=OUTLINE, width=5)
    p.rect((180, 160, 204, 420), fill=(160, 40, 36, 255))
    p.text((290, 290), "+ \u2212 \u00d7", 46, WHITE, stroke=3, stroke_fill=OUTLINE)
    p.text((640, 200), "TEST CREATIVE", 58, (28, 44, 92, 255))
    p.text((640, 282), "This is where an ad plays.", 30, (60, 60, 70, 255), bold=False)
    p.rrect((470, 340, 810, 420), 28, fill=(226, 160, 40, 255), outline=OUTLINE, width=5)
    p.text((640, 380), "LEARN MORE", 36, WHITE, stroke=2, stroke_fill=OUTLINE)
    return p.result()


def pictures():
    return {"test_ad.png": test_creative}

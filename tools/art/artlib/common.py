"""Drawing helpers shared by every picture generator.

Pictures are drawn on a canvas SS times larger than the result and scaled down
at the end, which gives smooth edges without relying on anti-aliasing support
in the drawing calls.  All coordinates given to a Pen are in final-picture
pixels; the Pen multiplies them by SS.

Everything here is deterministic: randomness comes only from random.Random
objects seeded with fixed values, and PNGs are written without timestamps.
"""

import math
import os
import random

from PIL import Image, ImageDraw, ImageFont

SS = 4  # supersampling factor

# Pictures come out at their nominal size times this factor (see render_scale).
_result_scale = [1]

OUTLINE = (34, 26, 30, 255)

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
_font_cache = {}


def font(size, bold=True, mono=False):
    """A DejaVu font at `size` final-picture pixels (already supersampled)."""
    name = "DejaVuSans"
    if mono:
        name = "DejaVuSansMono"
    if bold:
        name += "-Bold"
    key = (name, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(os.path.join(FONT_DIR, name + ".ttf"), int(round(size * SS)))
    return _font_cache[key]


def rgba(c, a=None):
    """Normalise a colour to an RGBA tuple."""
    if len(c) == 3:
        c = (c[0], c[1], c[2], 255)
    if a is not None:
        c = (c[0], c[1], c[2], a)
    return tuple(int(v) for v in c)


def mix(a, b, t):
    """Linear blend of two colours, t=0 gives a."""
    a = rgba(a)
    b = rgba(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def shade(c, f):
    """Darken (f<1) or lighten (f>1) a colour, keeping alpha."""
    c = rgba(c)
    if f <= 1:
        return (int(c[0] * f), int(c[1] * f), int(c[2] * f), c[3])
    t = f - 1
    return (int(c[0] + (255 - c[0]) * t), int(c[1] + (255 - c[1]) * t), int(c[2] + (255 - c[2]) * t), c[3])


class Pen:
    """A supersampled RGBA canvas with drawing calls in final-pixel units."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w = w
        self.h = h
        self.img = Image.new("RGBA", (w * SS, h * SS), rgba(bg))
        self.d = ImageDraw.Draw(self.img)
        self._tmp = None

    def _dr(self, *cols):
        """The drawing surface for colours cols: translucent colours are drawn on a
        scratch layer and blended in by _done(), since drawing calls replace pixels."""
        if any(c is not None and rgba(c)[3] < 255 for c in cols):
            self._tmp = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
            return ImageDraw.Draw(self._tmp)
        return self.d

    def _done(self):
        if self._tmp is not None:
            self.img.alpha_composite(self._tmp)
            self._tmp = None

    # -- coordinate helpers -------------------------------------------------
    @staticmethod
    def s(v):
        return v * SS

    def pts(self, points):
        return [(x * SS, y * SS) for x, y in points]

    def box(self, b):
        x0, y0, x1, y1 = b
        return (min(x0, x1) * SS, min(y0, y1) * SS, max(x0, x1) * SS - 1, max(y0, y1) * SS - 1)

    # -- primitives ---------------------------------------------------------
    def rect(self, b, fill=None, outline=None, width=0):
        self._dr(fill, outline).rectangle(self.box(b), fill=fill and rgba(fill), outline=outline and rgba(outline),
                         width=int(round(width * SS)))
        self._done()

    def rrect(self, b, r, fill=None, outline=None, width=0):
        self._dr(fill, outline).rounded_rectangle(self.box(b), radius=r * SS, fill=fill and rgba(fill),
                                 outline=outline and rgba(outline), width=int(round(width * SS)))
        self._done()

    def ellipse(self, b, fill=None, outline=None, width=0):
        self._dr(fill, outline).ellipse(self.box(b), fill=fill and rgba(fill), outline=outline and rgba(outline),
                       width=int(round(width * SS)))
        self._done()

    def circle(self, c, r, fill=None, outline=None, width=0):
        self.ellipse((c[0] - r, c[1] - r, c[0] + r, c[1] + r), fill, outline, width)

    def poly(self, points, fill=None, outline=None, width=0):
        p = self.pts(points)
        if fill is not None:
            self._dr(fill).polygon(p, fill=rgba(fill))
            self._done()
        if outline is not None and width > 0:
            self._dr(outline).line(p + [p[0]], fill=rgba(outline), width=int(round(width * SS)), joint="curve")
            self._done()
            for q in p:
                self._dot(q, width * SS / 2, outline)

    def line(self, points, fill, width=1, round_caps=True):
        p = self.pts(points)
        self._dr(fill).line(p, fill=rgba(fill), width=max(1, int(round(width * SS))), joint="curve")
        self._done()
        if round_caps and width * SS > 2:
            for q in (p[0], p[-1]):
                self._dot(q, width * SS / 2, fill)

    def _dot(self, q, r, fill):
        self._dr(fill).ellipse((q[0] - r, q[1] - r, q[0] + r, q[1] + r), fill=rgba(fill))
        self._done()

    def arc(self, b, start, end, fill, width=1):
        self._dr(fill).arc(self.box(b), start, end, fill=rgba(fill), width=int(round(width * SS)))
        self._done()

    def chord(self, b, start, end, fill=None, outline=None, width=0):
        self._dr(fill, outline).chord(self.box(b), start, end, fill=fill and rgba(fill), outline=outline and rgba(outline),
                     width=int(round(width * SS)))
        self._done()

    def pieslice(self, b, start, end, fill=None, outline=None, width=0):
        self._dr(fill, outline).pieslice(self.box(b), start, end, fill=fill and rgba(fill), outline=outline and rgba(outline),
                        width=int(round(width * SS)))
        self._done()

    def limb(self, points, fill, width, outline=OUTLINE, ow=3):
        """A thick rounded stroke with a dark outline (arms, legs, ropes)."""
        if outline is not None:
            self.line(points, outline, width + 2 * ow)
        self.line(points, fill, width)
        for q in points[1:-1]:
            self._dot((q[0] * SS, q[1] * SS), width * SS / 2, fill)

    def blob(self, points, fill, outline=OUTLINE, ow=3):
        """A filled polygon with an outline of width ow."""
        if outline is not None:
            self.poly(points, fill=None, outline=outline, width=ow * 2)
        self.poly(points, fill=fill)

    def oval(self, b, fill, outline=OUTLINE, ow=3):
        x0, y0, x1, y1 = b
        if outline is not None:
            self.ellipse((x0 - ow, y0 - ow, x1 + ow, y1 + ow), fill=outline)
        self.ellipse(b, fill=fill)

    def rbox(self, b, r, fill, outline=OUTLINE, ow=3):
        x0, y0, x1, y1 = b
        if outline is not None:
            self.rrect((x0 - ow, y0 - ow, x1 + ow, y1 + ow), r + ow, fill=outline)
        self.rrect(b, r, fill=fill)

    def text(self, xy, txt, size, fill, bold=True, anchor="mm", mono=False, stroke=0, stroke_fill=None,
             spacing=4):
        f = font(size, bold, mono)
        self._dr(fill, stroke_fill).multiline_text((xy[0] * SS, xy[1] * SS), txt, font=f, fill=rgba(fill), anchor=anchor,
                              stroke_width=int(round(stroke * SS)), stroke_fill=stroke_fill and rgba(stroke_fill),
                              align="center", spacing=spacing * SS)
        self._done()

    def text_width(self, txt, size, bold=True):
        f = font(size, bold)
        b = self.d.textbbox((0, 0), txt, font=f)
        return (b[2] - b[0]) / SS

    def fit_text(self, xy, txt, max_w, size, fill, **kw):
        """Draw text shrunk until it fits max_w."""
        while size > 6 and self.text_width(txt, size, kw.get("bold", True)) > max_w:
            size -= 1
        self.text(xy, txt, size, fill, **kw)

    def paste(self, im, xy):
        """Composite a final-size RGBA image at final-pixel position xy."""
        big = im.resize((im.width * SS, im.height * SS), Image.NEAREST if im.width * SS > 4096 else Image.BICUBIC)
        self.img.alpha_composite(big, (int(xy[0] * SS), int(xy[1] * SS)))

    def layer(self):
        """A fresh transparent Pen of the same size (to build a part separately)."""
        return Pen(self.w, self.h)

    def over(self, other):
        self.img.alpha_composite(other.img)

    def result(self):
        k = _result_scale[-1]
        return self.img.resize((self.w * k, self.h * k), Image.LANCZOS)


# -- tileable noise ----------------------------------------------------------

def value_noise(w, h, cells, seed, lo=0.0, hi=1.0):
    """Smooth wrap-around noise as an 'L' image of size w x h.

    A random cells x cells grid is tiled 3x3, scaled up with bicubic filtering
    and the middle tile kept, so the result repeats seamlessly.
    """
    rng = random.Random(seed)
    cw, ch = cells if isinstance(cells, tuple) else (cells, cells)
    grid = Image.new("L", (cw, ch))
    grid.putdata([int(255 * (lo + (hi - lo) * rng.random())) for _ in range(cw * ch)])
    big = Image.new("L", (cw * 3, ch * 3))
    for i in range(3):
        for j in range(3):
            big.paste(grid, (i * cw, j * ch))
    big = big.resize((w * 3, h * 3), Image.BICUBIC)
    return big.crop((w, h, 2 * w, 2 * h))


def grain(w, h, seed, amount):
    """Per-pixel random grain as an 'L' image centred on 128."""
    rng = random.Random(seed)
    im = Image.new("L", (w, h))
    im.putdata([max(0, min(255, int(128 + (rng.random() * 2 - 1) * amount))) for _ in range(w * h)])
    return im


def apply_tone(img, noise_l, strength):
    """Lighten/darken an RGBA image by an 'L' noise image (128 = unchanged)."""
    r, g, b, a = img.split()
    lut = [max(0, min(255, v)) for v in range(256)]
    out = []
    nd = noise_l.getdata()
    for ch in (r, g, b):
        data = ch.getdata()
        out_ch = Image.new("L", img.size)
        out_ch.putdata([lut[max(0, min(255, int(p + (n - 128) * strength)))] for p, n in zip(data, nd)])
        out.append(out_ch)
    return Image.merge("RGBA", out + [a])


def speckle(img, seed, count, colors, size=1):
    """Scatter small dots over an image, wrapping at the edges."""
    rng = random.Random(seed)
    px = img.load()
    w, h = img.size
    for _ in range(count):
        x = rng.randrange(w)
        y = rng.randrange(h)
        c = rgba(colors[rng.randrange(len(colors))])
        for dx in range(size):
            for dy in range(size):
                px[(x + dx) % w, (y + dy) % h] = c
    return img


def save_png(img, path):
    """Write a PNG with fixed settings and no metadata (same bytes every run)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, format="PNG", optimize=False, compress_level=9)


def rot(p, c, deg):
    """Rotate point p around c by deg degrees (clockwise on screen)."""
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def smooth(points, steps=10):
    """A Catmull-Rom curve through the given points, as a dense point list."""
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(steps):
            t = k / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2 +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(points[-1])
    return out


class render_scale:
    """Within this block pictures come out k times larger (for reuse in big screens)."""

    def __init__(self, k):
        self.k = k

    def __enter__(self):
        _result_scale.append(self.k)

    def __exit__(self, *exc):
        _result_scale.pop()

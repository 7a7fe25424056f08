#!/usr/bin/env python3
"""Writes the hostile media files that the loader tests and the fuzz targets replay.

Each file is crafted from the description of a fault the media loaders once had; they land in
fuzz/corpus/<Target>/ beside the seeds taken from the game's own assets. Run from anywhere:

    python3 tools/fuzz/make_regressions.py
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, idat, depth=8, colour=6):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + png_chunk(b"IDAT", idat) +
            png_chunk(b"IEND", b""))


def pictures():
    # A 16 x 16 picture whose compressed stream inflates to 64 MB (a decompression bomb).
    write("PictureFuzz", "inflate_bomb.png", png(16, 16, zlib.compress(bytes(64 << 20), 9)))
    # A 19-byte picture of another format whose header claims 15680 x 9211.
    write("PictureFuzz", "pnm_giant_header.ppm", b"P6\n15680 9211\n255\n\x01")
    # A small PNG whose header claims the largest side in 16-bit samples (2 GB decoded).
    write("PictureFuzz", "png_giant_16bit.png",
          png(16384, 16384, zlib.compress(bytes(1 << 20), 9), depth=16))


def ogg_crc(page):
    crc = 0
    for i, byte in enumerate(page):
        if 22 <= i < 26:
            byte = 0  # the checksum field counts as 0
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7 if crc & 0x80000000 else crc << 1) & 0xFFFFFFFF
    return crc


def ogg_pages(data):
    pages, at = [], 0
    while at + 27 <= len(data):
        segments = data[at + 26]
        length = 27 + segments + sum(data[at + 27:at + 27 + segments])
        pages.append(bytearray(data[at:at + length]))
        at += length
    return pages


def ogg_join(pages):
    for page in pages:
        page[22:26] = struct.pack("<I", ogg_crc(page))
    return b"".join(bytes(p) for p in pages)


def write_ogg(name, data):
    # The Ogg target reads a mode byte first: odd makes the page checksums valid.
    write("OggFuzz", name, b"\x01" + data)


def sounds():
    with open(os.path.join(ROOT, "tests", "audio", "fixtures", "tone_mono_22050.ogg"), "rb") as f:
        tone = f.read()
    header = 27 + ogg_pages(tone)[1][26]  # the second page holds the comment and setup packets
    # The comment header claims 145 million comments (1.1 GB of list), checksums intact.
    pages = ogg_pages(tone)
    vendor = struct.unpack("<I", pages[1][header + 7:header + 11])[0]
    count_at = header + 11 + vendor
    pages[1][count_at:count_at + 4] = struct.pack("<I", 0x08A00000)
    write_ogg("comment_count_bomb.ogg", ogg_join(pages))
    # Setup headers damaged behind valid checksums (codebooks, floors and residues the decoder
    # must refuse without touching what it never set).
    setup = header + 96
    for name, offset, value in [("setup_codebook_count", 7, 0xFF),
                                ("setup_codebook_entries", 14, 0xFF),
                                ("setup_codebook_dimensions", 12, 0x00)]:
        pages = ogg_pages(tone)
        pages[1][setup + offset] = value
        write_ogg(name + ".ogg", ogg_join(pages))
    pages = ogg_pages(tone)
    state = 12345
    for i in range(setup + 7, len(pages[1]), 5):  # every fifth byte of the setup scrambled
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        pages[1][i] = state >> 16 & 0xFF
    write_ogg("setup_scrambled.ogg", ogg_join(pages))
    # A WAV whose 181 s of 1 kHz samples are one second beyond the longest sound.
    frames = 181 * 1000
    fmt = struct.pack("<HHIIHH", 1, 1, 1000, 1000, 1, 8)
    wav = (b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + frames) + b"WAVE" + b"fmt " +
           struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", frames) +
           bytes([128]) * frames)
    write("WavFuzz", "longer_than_allowed.wav", wav)
    # A data chunk claiming 4 GB in a file of a few bytes.
    write("WavFuzz", "data_claims_4gb.wav",
          b"RIFF" + struct.pack("<I", 36) + b"WAVE" + b"fmt " + struct.pack("<I", 16) +
          struct.pack("<HHIIHH", 1, 2, 48000, 192000, 4, 16) + b"data" +
          struct.pack("<I", 0xFFFFFFFF) + bytes(6))


def glyph_simple(points, ends):
    """An outline of on-curve points (x, y) with the given contour ends, coordinates in words."""
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    body = struct.pack(">hhhhh", len(ends), min(xs), min(ys), max(xs), max(ys))
    body += struct.pack(">%dH" % len(ends), *ends) + struct.pack(">H", 0)
    body += bytes([1] * len(points))  # on curve, 16-bit deltas
    last = 0
    for x in xs:
        body += struct.pack(">h", x - last)
        last = x
    last = 0
    for y in ys:
        body += struct.pack(">h", y - last)
        last = y
    return body + b"\0" * (len(body) % 2)


def glyph_compound(part, dx, dy):
    head = struct.pack(">hhhhh", -1, 0, 0, 600, 700)
    return head + struct.pack(">HHhh", 0x0003, part, dx, dy)  # word offsets, x-y values


def tiny_font(glyphs, cmap_segments, kern_pairs=()):
    """A TrueType font of the given glyph outlines; cmap_segments: (first, last, first glyph)."""
    count = len(glyphs)
    glyf, loca = b"", []
    for g in glyphs:
        loca.append(len(glyf))
        glyf += g
    loca.append(len(glyf))
    head = struct.pack(">IIIIHHQQhhhhHHhhh", 0x00010000, 0, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                       0, -200, 600, 800, 0, 8, 2, 1, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 90, 600, 0, 0, 600,
                       1, 0, 0, 0, 0, 0, 0, 0, count)
    maxp = struct.pack(">IH", 0x00005000, count)
    hmtx = b"".join(struct.pack(">Hh", 600, 0) for _ in glyphs)
    segments = list(cmap_segments) + [(0xFFFF, 0xFFFF, 0)]
    n = len(segments)
    power = 1
    while power * 2 <= n:
        power *= 2
    log = power.bit_length() - 1
    ends = struct.pack(">%dH" % n, *[last for _, last, _ in segments])
    starts = struct.pack(">%dH" % n, *[first for first, _, _ in segments])
    deltas = struct.pack(">%dh" % n, *[((g - first + 0x8000) & 0xFFFF) - 0x8000
                                       for first, _, g in segments[:-1]] + [1])
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * n, 0, 2 * n, 2 * power, log, 2 * n - 2 * power)
    sub += ends + b"\0\0" + starts + deltas + bytes(2 * n)
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    tables = {b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
              b"loca": struct.pack(">%dI" % len(loca), *loca), b"maxp": maxp}
    if kern_pairs:
        pairs = b"".join(struct.pack(">HHh", a, b, v) for a, b, v in sorted(kern_pairs))
        tables[b"kern"] = struct.pack(">HHHHHHHHH", 0, 1, 0, 14 + len(pairs), 1,
                                      len(kern_pairs), 6, 0, 0) + pairs
    out = struct.pack(">IHHHH", 0x00010000, len(tables), 0, 0, 0)
    at = 12 + 16 * len(tables)
    body = b""
    for tag in sorted(tables):
        data = tables[tag] + b"\0" * (-len(tables[tag]) % 4)
        out += tag + struct.pack(">III", 0, at + len(body), len(tables[tag]))
        body += data
    return out + body


def fonts():
    box = glyph_simple([(50, 0), (550, 0), (550, 700), (50, 700)], [3])
    triangle = glyph_simple([(0, 0), (600, 0), (300, 700), (250, 300), (350, 300), (300, 450)],
                            [2, 5])
    glyphs = [b"", box, triangle, glyph_compound(2, 0, 100)]
    # '?', 'B' and 'a' draw the box, 'A' the triangle, 'À' the compound.
    segments = [(0x3F, 0x3F, 1), (0x41, 0x41, 2), (0x42, 0x42, 1), (0x61, 0x61, 1),
                (0xC0, 0xC0, 3)]
    font = tiny_font(glyphs, segments, kern_pairs=[(2, 1, -50)])
    write("FontFuzz", "seed_tiny.ttf", font)
    # Cut short: the table directory then points past the end.
    for length in (11, 40, len(font) // 2, len(font) - 1):
        write("FontFuzz", "cut_short_%d.ttf" % length, font[:length])
    # A compound glyph made of itself, and one made of a glyph the font lacks.
    write("FontFuzz", "compound_self.ttf", tiny_font([b"", box, triangle,
                                                      glyph_compound(3, 0, 0)], segments))
    write("FontFuzz", "compound_missing_part.ttf",
          tiny_font([b"", box, triangle, glyph_compound(40, 0, 0)], segments))
    # The character map sends letters to glyphs beyond the count.
    write("FontFuzz", "cmap_glyph_beyond.ttf",
          tiny_font(glyphs, segments + [(0x100, 0x1FF, 3)]))


if __name__ == "__main__":
    pictures()
    sounds()
    fonts()

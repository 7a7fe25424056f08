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


if __name__ == "__main__":
    pictures()

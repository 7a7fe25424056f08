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


def sounds():
    with open(os.path.join(ROOT, "tests", "audio", "fixtures", "tone_mono_22050.ogg"), "rb") as f:
        tone = f.read()
    header = 27 + ogg_pages(tone)[1][26]  # the second page holds the comment and setup packets
    # The comment header claims 145 million comments (1.1 GB of list), checksums intact.
    pages = ogg_pages(tone)
    vendor = struct.unpack("<I", pages[1][header + 7:header + 11])[0]
    count_at = header + 11 + vendor
    pages[1][count_at:count_at + 4] = struct.pack("<I", 0x08A00000)
    write("OggFuzz", "comment_count_bomb.ogg", ogg_join(pages))
    # Setup headers damaged behind valid checksums (codebooks, floors and residues the decoder
    # must refuse without touching what it never set).
    setup = header + 96
    for name, offset, value in [("setup_codebook_count", 7, 0xFF),
                                ("setup_codebook_entries", 14, 0xFF),
                                ("setup_codebook_dimensions", 12, 0x00)]:
        pages = ogg_pages(tone)
        pages[1][setup + offset] = value
        write("OggFuzz", name + ".ogg", ogg_join(pages))
    pages = ogg_pages(tone)
    state = 12345
    for i in range(setup + 7, len(pages[1]), 5):  # every fifth byte of the setup scrambled
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        pages[1][i] = state >> 16 & 0xFF
    write("OggFuzz", "setup_scrambled.ogg", ogg_join(pages))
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


if __name__ == "__main__":
    pictures()
    sounds()

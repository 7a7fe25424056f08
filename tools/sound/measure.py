#!/usr/bin/env python3
"""Measure the loudness of the game's sounds as a Markdown table.

    python3 tools/sound/measure.py assets/sounds              # one column set
    python3 tools/sound/measure.py assets/sounds --before OLD  # OLD -> new, per file

For every 16-bit WAV file under the folder: the RMS level and the peak in dBFS
(full scale = 32768, as sox stats reports them), the number of samples at full
scale (|s| >= 32767) and the share of flat-top samples: samples in runs of
three or more equal values at half the file's peak or above, which is what
clipping and square waves leave.  Low hums show a little of it by nature: a
55 Hz peak spans about three samples at 22050 Hz.
"""

import argparse
import array
import math
import os
import sys
import wave

FULL_SCALE = 32768
MAX_FRAMES = 50_000_000  # about 38 minutes at 22050 Hz: far past any sound of the game


class Level:
    def __init__(self, rms_db, peak_db, full_scale, flat_percent):
        self.rms_db = rms_db
        self.peak_db = peak_db
        self.full_scale = full_scale
        self.flat_percent = flat_percent


def decibels(x):
    return 20 * math.log10(x) if x > 0 else -math.inf


def flat_samples(samples, threshold):
    flat = 0
    i, n = 0, len(samples)
    while i < n:
        j = i
        while j + 1 < n and samples[j + 1] == samples[i]:
            j += 1
        if j - i + 1 >= 3 and abs(samples[i]) >= threshold:
            flat += j - i + 1
        i = j + 1
    return flat


def measure(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit PCM")
        if w.getnframes() > MAX_FRAMES:
            raise ValueError(f"{path}: {w.getnframes()} frames is too long to measure")
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    if not samples:
        return Level(-math.inf, -math.inf, 0, 0.0)
    peak = max(max(samples), -min(samples))
    rms = math.sqrt(sum(s * s for s in samples) / len(samples))
    full = sum(1 for s in samples if abs(s) >= FULL_SCALE - 1)
    flat = flat_samples(samples, peak / 2) if peak > 0 else 0
    return Level(decibels(rms / FULL_SCALE), decibels(peak / FULL_SCALE), full,
                 100.0 * flat / len(samples))


def sound_files(root):
    for folder, _, names in sorted(os.walk(root)):
        for name in sorted(names):
            if name.endswith(".wav"):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root), path


def cells(level):
    return [f"{level.rms_db:.1f}", f"{level.peak_db:.1f}", str(level.full_scale),
            f"{level.flat_percent:.1f}"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--before", help="a folder with the same files, measured first")
    args = parser.parse_args()
    names = ["RMS dBFS", "peak dBFS", "at full scale", "flat tops %"]
    if args.before:
        header = ["File"] + [f"{n} (before -> after)" for n in names]
    else:
        header = ["File"] + names
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for name, path in sound_files(args.folder):
        now = cells(measure(path))
        if args.before:
            old_path = os.path.join(args.before, name)
            old = cells(measure(old_path)) if os.path.exists(old_path) else ["-"] * 4
            row = [f"{a} -> {b}" for a, b in zip(old, now)]
        else:
            row = now
        print(f"| `{name}` | " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Draw every picture of the game into assets/.

    python3 tools/art/generate.py              # write all pictures
    python3 tools/art/generate.py --only wall  # only files whose path contains "wall"
    python3 tools/art/generate.py --out DIR    # write under DIR instead of assets/
    python3 tools/art/generate.py --check      # draw into a temporary folder and compare
                                               # with the committed files byte for byte
    python3 tools/art/generate.py --list       # print the file names only

Needs Debian's python3-pil and fonts-dejavu-core.  The pictures are drawn by
code only; the same inputs give the same bytes on every run.
"""

import argparse
import filecmp
import os
import sys
import tempfile


def _ensure_pil():
    """Fall back to the system interpreter when this one has no Pillow."""
    try:
        import PIL  # noqa: F401
    except ImportError:
        system = "/usr/bin/python3"
        if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system):
            os.execv(system, [system] + sys.argv)
        sys.exit("generate.py: Pillow is missing; install Debian's python3-pil")


_ensure_pil()

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from artlib import prototype, sprites, testad, textures, ui  # noqa: E402
from artlib.common import save_png  # noqa: E402

GROUPS = [
    ("textures", textures.pictures),
    ("sprites", sprites.pictures),
    ("ui", ui.pictures),
    ("ui", testad.pictures),
    ("textures", prototype.pictures),
]


def all_pictures():
    out = []
    for folder, table in GROUPS:
        for name, draw in sorted(table().items()):
            out.append((folder + "/" + name, draw))
    return out


def generate(out_dir, only=None, quiet=False):
    count = 0
    for rel, draw in all_pictures():
        if only and only not in rel:
            continue
        img = draw()
        save_png(img, os.path.join(out_dir, rel))
        count += 1
        if not quiet:
            print("%-44s %dx%d" % (rel, img.width, img.height))
    return count


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--only", default=None)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--list", action="store_true")
    args = ap.parse_args()

    if args.list:
        for rel, _ in all_pictures():
            print(rel)
        return 0

    if args.check:
        with tempfile.TemporaryDirectory() as tmp:
            generate(tmp, args.only, quiet=True)
            bad = []
            for rel, _ in all_pictures():
                if args.only and args.only not in rel:
                    continue
                committed = os.path.join(args.out, rel)
                if not os.path.exists(committed) or not filecmp.cmp(committed, os.path.join(tmp, rel), shallow=False):
                    bad.append(rel)
            for rel in bad:
                print("differs: " + rel)
            print("%d pictures checked, %d differ" % (len(all_pictures()), len(bad)))
            return 1 if bad else 0

    n = generate(args.out, args.only)
    print("%d pictures written under %s" % (n, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())

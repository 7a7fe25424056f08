"""Writes a generator's files, or with --check compares them with the committed ones."""

import argparse
import os


def write_or_check(description, outputs, root):
    """`outputs` maps each path to its text; returns the process exit status."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing")
    args = parser.parse_args()
    if not args.check:
        for path, content in outputs.items():
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(content)
        return 0
    differ = 0
    for path, content in outputs.items():
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == content
        except OSError:
            same = False
        if not same:
            print("differs:", os.path.relpath(path, root))
            differ += 1
    print("%d files checked, %d differ" % (len(outputs), differ))
    return 1 if differ else 0

#!/usr/bin/env bash
# Copy the game's text fonts (DejaVu Sans, regular and bold) and their licence
# from Debian's fonts-dejavu-core into assets/fonts/ (or $1 if given).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
OUT=${1:-$ROOT/assets/fonts}
SRC=/usr/share/fonts/truetype/dejavu
LICENSE=/usr/share/doc/fonts-dejavu-core/copyright

for f in "$SRC/DejaVuSans.ttf" "$SRC/DejaVuSans-Bold.ttf" "$LICENSE"; do
    [[ -f $f ]] || { echo "copy_fonts.sh: $f is missing (apt-get install fonts-dejavu-core)" >&2; exit 1; }
done

mkdir -p "$OUT"
install -m 0644 "$SRC/DejaVuSans.ttf" "$OUT/DejaVuSans.ttf"
install -m 0644 "$SRC/DejaVuSans-Bold.ttf" "$OUT/DejaVuSans-Bold.ttf"
install -m 0644 "$LICENSE" "$OUT/LICENSE-DejaVu.txt"
echo "fonts written under $OUT"

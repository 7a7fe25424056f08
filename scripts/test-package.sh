#!/usr/bin/env bash
# Builds the Debian package into build-package/ (or $SN_PACKAGE_BUILD) and checks it on a fresh
# Debian 12 made with debootstrap in build-package/root: `apt install ./sevennotebooks_*.deb`
# installs it with its dependencies; a player who is not root wins a whole autoplay game headless,
# started from their home folder; removing the package leaves nothing behind but that player's
# data folder. Needs root (debootstrap, chroot) and Debian's package mirror.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${SN_PACKAGE_BUILD:-build-package}
bash scripts/deps.sh --package
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSN_WERROR=ON -DSN_BUILD_TESTS=OFF \
  -DSN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target sevennotebooks
rm -f "$dir"/sevennotebooks_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/sevennotebooks_*.deb)
echo "Package: $deb ($(du -h "$deb" | cut -f1))"

root=$(realpath "$dir")/root
unmount() { umount "$root/proc" 2>/dev/null || true; }
trap unmount EXIT
unmount
rm -rf "$root"
echo "Making a fresh Debian 12 in $root (log: $dir/debootstrap.log) ..."
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$dir/debootstrap.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
listing() { in_root find / -xdev -not -path '/proc/*' -not -path '/var/lib/*' -not -path '/var/log/*' \
  -not -path '/var/cache/*' -not -path '/tmp/*' | sort; }

cp "$deb" "$root/tmp/"
in_root sh -c 'cd /tmp && apt-get update -q >/dev/null && apt-get install -y -q ./sevennotebooks_*.deb' \
  >"$dir/install.log" 2>&1 || { tail -n 20 "$dir/install.log"; exit 1; }
in_root useradd --create-home player
in_root dpkg -L sevennotebooks >"$dir/package-files.txt"
listing >"$dir/before-play.txt"

echo "Playing an autoplay game as the player ..."
in_root su player -c 'cd ~ && sevennotebooks --headless --autoplay --autoplay-debug' \
  >"$dir/play.log" 2>&1 || { tail -n 20 "$dir/play.log"; echo "The game did not win"; exit 1; }
grep -q "Loaded scene 'Results'" "$dir/play.log" || { echo "The game did not reach the win screen"; exit 1; }
grep -q "Assets: /usr/share/sevennotebooks/assets" "$dir/play.log" ||
  { echo "The game did not use its installed assets"; exit 1; }

in_root apt-get remove -y -q sevennotebooks >>"$dir/install.log" 2>&1
listing >"$dir/after-remove.txt"
data=/home/player/.local/share/sevennotebooks
# Left behind: what is new since the install, outside the player's data folder, and what the
# package put there that is still there (folders that other packages share aside).
left=$(comm -13 "$dir/before-play.txt" "$dir/after-remove.txt" |
  grep -v -x -e "/home/player/.local" -e "/home/player/.local/share" -e "$data" -e "$data/.*" || true)
while read -r path; do
  [[ -e "$root$path" ]] || continue
  if [[ ! -d "$root$path" ]] || ! in_root dpkg -S "$path" >/dev/null 2>&1; then
    left+=$'\n'"$path"
  fi
done <"$dir/package-files.txt"
left=$(sed '/^$/d' <<<"$left")
if [[ -n "$left" ]]; then
  echo "Removing the package left behind:"
  echo "$left"
  exit 1
fi
[[ -d "$root$data" ]] || { echo "The player's data folder is missing"; exit 1; }
echo "Package check passed: installed, won from the player's home folder, removed cleanly" \
  "(the player's data folder $data stays)."
unmount
rm -rf "$root"

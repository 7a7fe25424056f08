#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need (only those missing).
# As root it runs apt-get; otherwise it prints the exact command and stops.
# With --tools it also installs what the asset generators need; with --clang, clang 14; with
# --package, debootstrap (scripts/test-package.sh); with
# --arm64, the aarch64 cross compilers, qemu-user and the arm64 development packages beside the
# amd64 ones (multiarch: `dpkg --add-architecture arm64`; nothing is removed).
set -euo pipefail

packages=(build-essential cmake pkg-config
  libsdl2-dev libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev libstb-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libcurl4-openssl-dev
  libvorbis-dev libogg-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
# The libraries the game and its tests link, once per architecture.
libraries=(libsdl2-dev libbullet-dev librecast-dev libcurl4-openssl-dev libvorbis-dev libogg-dev
  libstb-dev libgtest-dev libgmock-dev libgles-dev libegl-dev)
foreign=""
for option in "$@"; do
  case "$option" in
    --tools) packages+=(python3-pil espeak-ng sox fonts-dejavu-core librsvg2-bin) ;;
    --clang) packages+=(clang-14) ;;
    --package) packages+=(debootstrap) ;;
    --arm64)
      foreign=arm64
      packages+=(g++-aarch64-linux-gnu qemu-user "${libraries[@]/%/:arm64}")
      ;;
    *) echo "deps.sh: unknown option $option" >&2 && exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [[ -n "$foreign" ]] && ! dpkg --print-foreign-architectures | grep -qx "$foreign"; then
  line="dpkg --add-architecture $foreign && $line"
fi
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. Run as root:" >&2
  echo "  sudo sh -c '$line'" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [[ -n "$foreign" ]] && ! dpkg --print-foreign-architectures | grep -qx "$foreign"; then
  dpkg --add-architecture "$foreign"
fi
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"

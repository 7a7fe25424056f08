#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need (only those missing).
# As root it runs apt-get; otherwise it prints the exact command and stops.
# With --tools it also installs what the asset generators need.
set -euo pipefail

packages=(build-essential cmake pkg-config
  libsdl2-dev libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev libstb-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libcurl4-openssl-dev
  libvorbis-dev libogg-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
if [[ "${1:-}" == "--tools" ]]; then
  packages+=(python3-pil espeak-ng sox fonts-dejavu-core librsvg2-bin)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. Run as root:" >&2
  echo "  sudo sh -c '$line'" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the game and the tests need, if missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev lld
  libsdl2-dev libsdl2-mixer-dev libbox2d-dev liblua5.3-dev libtinyxml-dev
  libfreetype-dev libpng-dev libjpeg-dev zlib1g-dev libminizip-dev libstb-dev
  libboost-dev libcurl4-openssl-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev xvfb xauth fonts-dejavu-core fonts-dejavu-extra valgrind clang-format git
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages Orvik needs to build, test and play; does nothing when all are there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsfml-dev libopenal-dev dpkg-dev
  googletest libgtest-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb xauth xdotool x11-utils libgl1-mesa-dri
  clang
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

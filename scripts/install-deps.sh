#!/usr/bin/env bash
# Installs the Debian packages Orvik needs to build, test, package and play; does nothing when
# all are there.
set -euo pipefail
source "$(dirname "$0")/common.sh"
install_packages \
  cmake g++ make pkg-config \
  libsfml-dev libopenal-dev libfreetype-dev zlib1g-dev libx11-dev libspeechd-dev dpkg-dev file lintian appstream \
  googletest libgtest-dev libbenchmark-dev libtcod-dev libvterm-dev libncurses-dev \
  fonts-dejavu-core \
  xvfb xauth xdotool x11-utils libgl1-mesa-dri tmux \
  clang \
  libboost-dev chromium chromium-driver python3-selenium \
  pybind11-dev python3-dev python3-numpy python3-pytest python3-pip python3-setuptools python3-wheel python3-venv \
  mypy

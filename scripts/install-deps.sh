#!/usr/bin/env bash
# Installs the Debian packages Orvik needs to build, test, package and play; does nothing when
# all are there.
set -euo pipefail
source "$(dirname "$0")/common.sh"
install_packages \
  cmake g++ make pkg-config \
  libsfml-dev libopenal-dev libx11-dev dpkg-dev \
  googletest libgtest-dev libbenchmark-dev \
  fonts-dejavu-core \
  xvfb xauth xdotool x11-utils libgl1-mesa-dri \
  clang

#!/usr/bin/env bash
# Configures and builds Orvik in release mode into build/, and prepares the run folder build/run/.
#
#   scripts/build.sh [--target NAME]... [CMAKE_OPTIONS...]
#
# builds everything, or only the targets named (and what they need).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
targets=()
options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) options+=("$1"); shift ;;
  esac
done
if [ -f build/CMakeCache.txt ]; then
  configure_build build "${options[@]}"
else
  configure_build build -DCMAKE_BUILD_TYPE=Release "${options[@]}"
fi
cmake --build build --parallel "$(nproc)" "${targets[@]}"

#!/usr/bin/env bash
# Configures and builds Orvik in release mode into build/, and prepares the run folder build/run/.
#
#   scripts/build.sh [--target NAME]... [CMAKE_OPTIONS...]
#
# builds everything, or only the targets named (and what they need). A whole build has debug
# information, which the packages keep apart; a first build of some targets only (./play.sh)
# goes without it, which takes a fifth off the time to the first game, until a whole build.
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
if [ ! -f build/CMakeCache.txt ]; then
  debug_info=ON
  [ ${#targets[@]} -eq 0 ] || debug_info=OFF
  configure_build build -DCMAKE_BUILD_TYPE=Release -DORVIK_DEBUG_INFO="$debug_info" "${options[@]}"
elif [ ${#targets[@]} -eq 0 ] && grep -qx 'ORVIK_DEBUG_INFO:BOOL=OFF' build/CMakeCache.txt; then
  configure_build build -DORVIK_DEBUG_INFO=ON "${options[@]}"
else
  configure_build build "${options[@]}"
fi
cmake --build build --parallel "$(nproc)" "${targets[@]}"

#!/usr/bin/env bash
# Configures and builds Orvik in release mode into build/, and prepares the run folder build/run/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
if [ -f build/CMakeCache.txt ]; then
  configure_build build "$@"
else
  configure_build build -DCMAKE_BUILD_TYPE=Release "$@"
fi
cmake --build build --parallel "$(nproc)"

#!/usr/bin/env bash
# Remakes docs/architecture.png from docs/architecture.dot and builds the engine's reference
# from its public headers into build/docs/html (the build's "docs" target); fails on any
# Doxygen warning. Installs Doxygen and Graphviz when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v doxygen >/dev/null || missing+=(doxygen)
command -v dot >/dev/null || missing+=(graphviz)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

dot -Tpng -Gdpi=96 docs/architecture.dot -o docs/architecture.png
build="${ORVIK_BUILD_DIR:-build}"
generator=()
[ -f "$build/CMakeCache.txt" ] || { command -v ninja >/dev/null && generator=(-G Ninja); }
cmake -S . -B "$build" "${generator[@]}" >/dev/null
cmake --build "$build" --target docs
echo "Reference: $build/docs/html/index.html"

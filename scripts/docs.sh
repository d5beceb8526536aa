#!/usr/bin/env bash
# Remakes docs/architecture.png from docs/architecture.dot and builds the engine's reference
# from its public headers into build/docs/html (the build's "docs" target); fails on any
# Doxygen warning. Installs Doxygen and Graphviz when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
install_packages doxygen graphviz

dot -Tpng -Gdpi=96 docs/architecture.dot -o docs/architecture.png
build="${ORVIK_BUILD_DIR:-build}"
configure_build "$build"
cmake --build "$build" --target docs
echo "Reference: $build/docs/html/index.html"

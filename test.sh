#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (window, sound and input tests included).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
source scripts/display.sh
source scripts/audio.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"

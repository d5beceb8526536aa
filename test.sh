#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (window, sound and input tests included).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
scripts/install-deps.sh
scripts/build.sh
source scripts/display.sh
source scripts/audio.sh
select_tests 300
ctest --test-dir build --output-on-failure --parallel "$(nproc)" "${TEST_SELECTION[@]}" "$@"

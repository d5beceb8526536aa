#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (window, sound and input tests included).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
source scripts/display.sh
source scripts/audio.sh
# The tests labelled "long" play the real window for ORVIK_LONG_MINUTES (20 by default): they
# run only when ORVIK_LONG=1, and then every test may take that long and 15 minutes more.
skip_long=(-LE long)
timeout=300
if [ "${ORVIK_LONG:-}" = 1 ]; then
  skip_long=()
  timeout=$(awk -v minutes="${ORVIK_LONG_MINUTES:-20}" 'BEGIN { print int((minutes + 15) * 60) }')
fi
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout "$timeout" "${skip_long[@]}" "$@"

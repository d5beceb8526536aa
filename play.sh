#!/usr/bin/env bash
# Installs what is missing, builds the game and its run folder in release mode and starts the
# game from there; ./test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh --target sevra --target run_folder
cd build/run
exec ../bin/sevra "$@"

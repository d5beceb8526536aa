#!/usr/bin/env bash
# Installs what is missing, builds in release mode and starts the game from its run folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
cd build/run
exec ../bin/sevra "$@"

#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer (with its LeakSanitizer) and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs every test, window, sound and input
# tests included. Any report fails the test that caused it; nothing is suppressed. The tests of
# the Debian packages (label "package") and of the Python module's pip install (label "pip") are
# left out: both are made from a release build, which ./test.sh checks, and what they test is
# the packaging, not the code.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${ORVIK_SANITIZE_BUILD:-build-sanitize}"
source scripts/common.sh
scripts/install-deps.sh
configure_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_SANITIZE=ON
cmake --build "$build" --parallel "$(nproc)"
source scripts/display.sh
ORVIK_AUDIO_DIR="$(cd "$build" && pwd)/audio"
source scripts/audio.sh
# Mesa's software GL driver is loaded when a window opens and unloaded when its display closes;
# what it keeps until then would look leaked once it is gone, so it stays loaded throughout.
swrast="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1)"
if [ -n "$swrast" ]; then
  export LD_PRELOAD="$swrast"
fi
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
select_tests 600 package pip
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "${TEST_SELECTION[@]}" "$@"

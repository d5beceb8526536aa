#!/usr/bin/env bash
# Builds one libFuzzer target with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/ and runs it on its seed corpus for SECONDS (default 60). Extra arguments go to
# libFuzzer (for example -runs=10000000 or -jobs=2). New inputs land in build-fuzz/corpus/TARGET,
# crashes in build-fuzz/crashes/.
#   scripts/fuzz.sh sprite|xp|config|attributes|network|replay|terminalinput|webinput [SECONDS] [libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]}"
seconds="${2:-60}"
shift $(( $# >= 2 ? 2 : 1 ))
build="${ORVIK_FUZZ_BUILD:-build-fuzz}"

source scripts/common.sh
scripts/install-deps.sh
configure_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DORVIK_FUZZ=ON \
  -DORVIK_TESTS=OFF
cmake --build "$build" --target "fuzz-$target" --parallel 2

corpus="$build/corpus/$target"
mkdir -p "$corpus" "$build/crashes"
"$build/bin/fuzz-$target" "$corpus" "fuzz/corpus/$target" \
  -max_total_time="$seconds" -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 "$@"

#!/usr/bin/env bash
# Builds the benchmarks in release mode, runs them and prints their tables: every figure
# beside the baseline measured in the same run, and their ratio.
#
#   scripts/bench.sh [--repetitions N] [--out DIR] [--plots DIR]
#
# --out keeps the raw results (benchmark JSON, frame periods) in DIR; --plots draws the
# frame-period distribution into DIR as PNG files. ORVIK_BUILD_DIR picks the build folder
# (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions=7
out=""
plots=""
while [ $# -gt 0 ]; do
  case "$1" in
    --repetitions) repetitions="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --plots) plots="$2"; shift 2 ;;
    *) echo "usage: scripts/bench.sh [--repetitions N] [--out DIR] [--plots DIR]" >&2; exit 2 ;;
  esac
done

# The table needs python3, the plots gnuplot, the path search's further comparison libtcod;
# the test suite needs none of them.
source scripts/common.sh
scripts/install-deps.sh
install_packages python3 libtcod-dev
[ -z "$plots" ] || command -v gnuplot >/dev/null || install_packages gnuplot-nox

build="${ORVIK_BUILD_DIR:-build}"
configure_build "$build" -DCMAKE_BUILD_TYPE=Release -DORVIK_BENCH=ON
cmake --build "$build" --parallel "$(nproc)" --target FrameDrawBench FramePacingBench CollisionBench PathBench \
  FovBench GameShareBench WorldScaleBench MapGenBench TerminalBench _orvik >/dev/null
python="$(sed -n 's/^Python3_EXECUTABLE:[A-Z]*=//p' "$build/CMakeCache.txt")"

# Large enough for the frames drawn in a window twice the configured size.
ORVIK_SCREEN=2560x1600x24 source scripts/display.sh
if [ -z "$out" ]; then
  out="$(mktemp -d)"
  trap 'rm -rf "$out"; [ -n "${ORVIK_XVFB_PID:-}" ] && kill "$ORVIK_XVFB_PID" 2>/dev/null || true' EXIT
fi
mkdir -p "$out"

echo "Drawing: $repetitions interleaved repetitions of each frame benchmark..." >&2
"$build/bin/FrameDrawBench" --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true --benchmark_min_time=0.5 \
  --benchmark_out="$out/draw.json" --benchmark_out_format=json >"$out/draw.log" 2>&1
echo "Pacing: 300 frames in each of five loops..." >&2
ORVIK_BENCH_DATA="$out" "$build/bin/FramePacingBench" \
  --benchmark_out="$out/pacing.json" --benchmark_out_format=json >"$out/pacing.log" 2>&1

echo "The game: title and first battle, shown and paused, 3 runs of about 45 seconds..." >&2
"$build/bin/GameShareBench" --benchmark_repetitions=3 \
  --benchmark_out="$out/game.json" --benchmark_out_format=json >"$out/game.log" 2>&1

echo "Collisions: 100 to 10000 objects..." >&2
"$build/bin/CollisionBench" --benchmark_min_time=0.3 \
  --benchmark_out="$out/collision.json" --benchmark_out_format=json >"$out/collision.log" 2>&1

echo "Path search: three worlds, $repetitions repetitions (the plain list search takes minutes, once)..." >&2
"$build/bin/PathBench" --benchmark_min_time=1 --benchmark_repetitions="$repetitions" \
  --benchmark_out="$out/path.json" --benchmark_out_format=json >"$out/path.log" 2>&1

echo "Field of view: four maps, two sizes, four radii, two algorithms, beside libtcod..." >&2
"$build/bin/FovBench" --benchmark_min_time=0.2 >"$out/fov.log" 2>&1

echo "World scale: 1,000 to 64,000 objects, $repetitions interleaved repetitions..." >&2
"$build/bin/WorldScaleBench" --benchmark_min_time=0.3 --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_out="$out/world.json" --benchmark_out_format=json >"$out/world.log" 2>&1

echo "Grid toolkit: random numbers, noise and generated maps, $repetitions repetitions..." >&2
"$build/bin/MapGenBench" --benchmark_min_time=0.3 --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/mapgen.json" --benchmark_out_format=json >"$out/mapgen.log" 2>&1

python3 bench/table.py "$out/draw.json" "$out/pacing.json" "$out/collision.json" "$out/path.json" "$out/game.json" \
  "$out/world.json"

sed -n '/^| Map /,$p' "$out/fov.log"

echo "Terminal: the painter beside ncurses, $repetitions interleaved repetitions..." >&2
"$build/bin/TerminalBench" --benchmark_repetitions="$repetitions" --benchmark_min_time=0.3 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_out="$out/terminal.json" --benchmark_out_format=json >"$out/terminal.log" 2>&1
python3 bench/terminal_table.py "$out/terminal.json"

echo "Python: step events to 1,000 Python objects, $repetitions interleaved repetitions..." >&2
PYTHONPATH="$build/python" "$python" bench/python_step_bench.py --repetitions "$repetitions"

echo "Grid toolkit (CPU time, median of $repetitions):"
grep '_median' "$out/mapgen.log"

if [ -n "$plots" ]; then
  mkdir -p "$plots"
  gnuplot -e "data_dir='$out'; plot_dir='$plots'" bench/pacing.gp
  echo "Plots: $plots/pacing-periods.png, pacing-histogram.png, pacing-cdf.png" >&2
fi

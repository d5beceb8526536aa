// The grid toolkit's generators, each beside a baseline of the standard library in the same
// run: a million random numbers (ov::Rng against std::mt19937 with its distributions), a
// million noise samples (2-D, 3-D and a four-octave sum; against std::sin as the cheapest
// smooth function), and one generated map of each kind on 100 x 100 and 1000 x 1000 cells.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>

#include <orvik/map/BspDungeon.h>
#include <orvik/map/CellularCaves.h>
#include <orvik/map/DrunkardWalk.h>
#include <orvik/map/GridMap.h>
#include <orvik/map/Noise.h>
#include <orvik/map/Rng.h>

namespace {

// Random sources, noise objects and map generators are set up before each timing loop, so what is
// timed is drawing, sampling or generating. The random and noise benchmarks do a million calls per
// iteration, so a time in milliseconds reads directly as nanoseconds per call. The noise
// benchmarks share one sampling loop and the map benchmarks one generating loop, each taking its
// subject as a template parameter. Results go through DoNotOptimize, without which the compiler
// could drop work whose result is unused.
constexpr int MILLION = 1000000;

void RngNext(benchmark::State& state) {
  ov::Rng rng(1);
  for (auto _ : state)
    for (int i = 0; i < MILLION; i++)
      benchmark::DoNotOptimize(rng.next());
}

void RngDice(benchmark::State& state) {
  ov::Rng rng(1);
  for (auto _ : state)
    for (int i = 0; i < MILLION; i++)
      benchmark::DoNotOptimize(rng.getInt(1, 6));
}

void RngFloat(benchmark::State& state) {
  ov::Rng rng(1);
  for (auto _ : state)
    for (int i = 0; i < MILLION; i++)
      benchmark::DoNotOptimize(rng.getFloat());
}

// The engine is seeded once and runs on from one iteration to the next, so later iterations draw
// later parts of the same sequence.
void Mt19937Next(benchmark::State& state) {
  std::mt19937 engine(1);
  for (auto _ : state)
    for (int i = 0; i < MILLION; i++)
      benchmark::DoNotOptimize(engine());
}

void Mt19937Dice(benchmark::State& state) {
  std::mt19937 engine(1);
  // Both ends are inclusive. As 2^32 is no multiple of 6, an even die has to reject a few draws,
  // and that is part of the time.
  std::uniform_int_distribution<int> dice(1, 6);
  for (auto _ : state)
    for (int i = 0; i < MILLION; i++)
      benchmark::DoNotOptimize(dice(engine));
}

void Mt19937Float(benchmark::State& state) {
  std::mt19937 engine(1);
  // A double holds 53 random bits and the engine yields 32 a call, so one number usually takes two
  // engine calls.
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (auto _ : state)
    for (int i = 0; i < MILLION; i++)
      benchmark::DoNotOptimize(unit(engine));
}

// A million points on a 1000 x 1000 grid of step 0.05.
template <typename Sample>
void sampleGrid(benchmark::State& state, Sample sample) {
  // Coordinates run from 0 to 999 * 0.05 = 49.95, twenty samples to each unit.
  for (auto _ : state)
    for (int y = 0; y < 1000; y++)
      for (int x = 0; x < 1000; x++)
        benchmark::DoNotOptimize(sample(x * 0.05, y * 0.05));
}

void Noise2D(benchmark::State& state) {
  ov::Rng rng(1);
  ov::Noise noise(rng);
  sampleGrid(state, [&](double x, double y) { return noise.get(x, y); });
}

void Noise3D(benchmark::State& state) {
  ov::Rng rng(1);
  ov::Noise noise(rng);
  // The third coordinate follows x, from 0.25 to 25.225, so it too changes with every sample along
  // a row.
  sampleGrid(state, [&](double x, double y) { return noise.get(x, y, 0.5 * x + 0.25); });
}

void Noise2DFourOctaves(benchmark::State& state) {
  ov::Rng rng(1);
  ov::Noise noise(rng);
  noise.setFractal(4);
  sampleGrid(state, [&](double x, double y) { return noise.getFractal(x, y); });
}

void SineBaseline(benchmark::State& state) {
  sampleGrid(state, [](double x, double y) { return std::sin(x) * std::sin(y); });
}

template <typename Generator>
void generate(benchmark::State& state, Generator generator) {
  int side = static_cast<int>(state.range(0));
  std::uint64_t seed = 0;
  for (auto _ : state) {
    // Seeds run 1, 2, 3 and so on, restarting with each call, so the time averages over different
    // maps and a rerun meets the same seeds.
    ov::Rng rng(++seed);
    // A fresh map each time puts its construction and destruction inside the timing.
    ov::GridMap map;
    if (generator.generate(side, side, rng, map) != 0)
      state.SkipWithError("the generator refused the size");
    benchmark::DoNotOptimize(map.data());
  }
}

void BspDungeonMap(benchmark::State& state) { generate(state, ov::BspDungeon()); }
void CellularCavesMap(benchmark::State& state) { generate(state, ov::CellularCaves()); }
void DrunkardWalkMap(benchmark::State& state) { generate(state, ov::DrunkardWalk()); }

}  // namespace

BENCHMARK(RngNext)->Unit(benchmark::kMillisecond);
BENCHMARK(Mt19937Next)->Unit(benchmark::kMillisecond);
BENCHMARK(RngDice)->Unit(benchmark::kMillisecond);
BENCHMARK(Mt19937Dice)->Unit(benchmark::kMillisecond);
BENCHMARK(RngFloat)->Unit(benchmark::kMillisecond);
BENCHMARK(Mt19937Float)->Unit(benchmark::kMillisecond);
BENCHMARK(Noise2D)->Unit(benchmark::kMillisecond);
BENCHMARK(Noise3D)->Unit(benchmark::kMillisecond);
BENCHMARK(Noise2DFourOctaves)->Unit(benchmark::kMillisecond);
BENCHMARK(SineBaseline)->Unit(benchmark::kMillisecond);
// From side 100 to 1000 the cells grow from 10,000 to 1,000,000, so a cost linear in cells shows
// as a hundredfold time.
BENCHMARK(BspDungeonMap)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(CellularCavesMap)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrunkardWalkMap)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

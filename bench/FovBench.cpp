// The field of view from the middle of four kinds of map, held against libtcod's on the same
// map in the same run:
//   empty     every cell open;
//   opaque    every cell closed (only the origin's neighbours are seen);
//   corridor  one-cell corridors every fourth row and column, the rest closed;
//   forest    a third of the cells closed at random.
// Each on 100 x 100 and 1000 x 1000 cells, with radius 4, 10, 50 and none, for symmetric and
// recursive shadowcasting, walls lit. Before anything is timed, every pair must see the same
// cells. At the end a table gives each pair's times and their ratio.
#include <benchmark/benchmark.h>

#include <libtcod/fov.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <orvik/map/Fov.h>
#include <orvik/map/GridMap.h>

namespace {

using ov::FovAlgorithm;
using ov::GridMap;

struct Layout {
  const char* name;
  bool (*open)(int x, int y, std::mt19937& random);
};

const Layout LAYOUTS[] = {
    {"empty", [](int, int, std::mt19937&) { return true; }},
    {"opaque", [](int, int, std::mt19937&) { return false; }},
    {"corridor", [](int x, int y, std::mt19937&) { return x % 4 == 0 || y % 4 == 0; }},
    {"forest", [](int, int, std::mt19937& random) { return random() % 3 != 0; }},
};
const int SIDES[] = {100, 1000};
const int RADII[] = {4, 10, 50, 0};
const std::pair<const char*, FovAlgorithm> ALGORITHMS[] = {{"symmetric", FovAlgorithm::SYMMETRIC_SHADOWCAST},
                                                           {"shadow", FovAlgorithm::SHADOW}};

TCOD_fov_algorithm_t libtcodAlgorithm(FovAlgorithm algorithm) {
  return algorithm == FovAlgorithm::SHADOW ? FOV_SHADOW : FOV_SYMMETRIC_SHADOWCAST;
}

/// One map in both forms, the origin in its middle and open.
struct Scene {
  Scene(const Layout& layout, int side) : transparent(side, side), libtcod(TCOD_map_new(side, side), TCOD_map_delete) {
    std::mt19937 random(20261218);
    origin = side / 2;
    for (int y = 0; y < side; y++)
      for (int x = 0; x < side; x++)
        transparent.setOpen(x, y, (x == origin && y == origin) || layout.open(x, y, random));
    for (int y = 0; y < side; y++)
      for (int x = 0; x < side; x++)
        TCOD_map_set_properties(libtcod.get(), x, y, transparent.isOpen(x, y), true);
  }

  GridMap transparent;
  std::unique_ptr<TCOD_Map, void (*)(TCOD_Map*)> libtcod;
  int origin;
};

struct Setting {
  const Scene* scene;
  int radius;
  FovAlgorithm algorithm;
};

/// Stops the program unless the engine and libtcod see the same cells.
void checkSameCells(const Setting& s, const std::string& name) {
  GridMap seen;
  ov::computeFov(s.scene->transparent, s.scene->origin, s.scene->origin, s.radius, true, s.algorithm, seen);
  TCOD_map_compute_fov(s.scene->libtcod.get(), s.scene->origin, s.scene->origin, s.radius, true,
                       libtcodAlgorithm(s.algorithm));
  int side = seen.getWidth();
  for (int y = 0; y < side; y++)
    for (int x = 0; x < side; x++)
      if (seen.isOpen(x, y) != TCOD_map_is_in_fov(s.scene->libtcod.get(), x, y)) {
        std::fprintf(stderr, "FovBench: %s: the engine and libtcod differ at (%d, %d)\n", name.c_str(), x, y);
        std::exit(1);
      }
}

void BM_FovEngine(benchmark::State& state, Setting s) {
  GridMap seen;
  for (auto _ : state) {
    ov::computeFov(s.scene->transparent, s.scene->origin, s.scene->origin, s.radius, true, s.algorithm, seen);
    benchmark::DoNotOptimize(seen.data());
  }
}

void BM_FovLibtcod(benchmark::State& state, Setting s) {
  for (auto _ : state) {
    TCOD_map_compute_fov(s.scene->libtcod.get(), s.scene->origin, s.scene->origin, s.radius, true,
                         libtcodAlgorithm(s.algorithm));
    benchmark::ClobberMemory();
  }
}

/// Passes the runs on to the console and keeps each one's processor time per iteration.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }

  std::map<std::string, double> times;
};

void printTable(const TableReporter& reporter, const std::vector<std::string>& settings) {
  std::printf("\n| Map | Radius | Algorithm | Orvik (µs) | libtcod (µs) | Orvik / libtcod |\n");
  std::printf("|---|---|---|---:|---:|---:|\n");
  for (const std::string& setting : settings) {
    auto engine = reporter.times.find("BM_FovEngine/" + setting);
    auto libtcod = reporter.times.find("BM_FovLibtcod/" + setting);
    if (engine == reporter.times.end() || libtcod == reporter.times.end())
      continue;
    std::string cells = setting;
    for (char& c : cells)
      if (c == '/')
        c = ' ';
    char map[32], radius[16], algorithm[16];
    std::sscanf(cells.c_str(), "%31s %15s %15s", map, radius, algorithm);
    std::printf("| %s | %s | %s | %.1f | %.1f | %.2f |\n", map, radius, algorithm, engine->second, libtcod->second,
                engine->second / libtcod->second);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::unique_ptr<Scene>> scenes;
  std::vector<std::string> settings;
  for (int side : SIDES) {
    for (const Layout& layout : LAYOUTS) {
      scenes.push_back(std::make_unique<Scene>(layout, side));
      for (int radius : RADII) {
        for (const auto& [algorithm_name, algorithm] : ALGORITHMS) {
          std::string name = std::string(layout.name) + std::to_string(side) + "/" +
                             (radius ? "r" + std::to_string(radius) : std::string("unlimited")) + "/" +
                             algorithm_name;
          Setting setting{scenes.back().get(), radius, algorithm};
          checkSameCells(setting, name);
          benchmark::RegisterBenchmark(("BM_FovEngine/" + name).c_str(), BM_FovEngine, setting)
              ->Unit(benchmark::kMicrosecond);
          benchmark::RegisterBenchmark(("BM_FovLibtcod/" + name).c_str(), BM_FovLibtcod, setting)
              ->Unit(benchmark::kMicrosecond);
          settings.push_back(name);
        }
      }
    }
  }
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printTable(reporter, settings);
  benchmark::Shutdown();
  return 0;
}

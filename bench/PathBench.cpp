// Path search from corner to corner of a 256 x 256 world with 30 % of its cells held by HARD
// objects: the engine's search, the plain list search (the baseline: linear open and closed
// lists, every solid object tested for every blocked test) and, when built with it, libtcod's
// A* on the same grid. Before anything is timed, every search must find a path of the same
// cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "core/EventPath.h"
#include "path/ListSearch.h"
#include "path/PathFind.h"
#include "support/BenchEngine.h"
#include "world/Object.h"
#include "world/WorldManager.h"

#ifdef OV_BENCH_LIBTCOD
#include <libtcod/path.h>
#endif

namespace {

const int SIDE = 256;
const double WALL_SHARE = 0.3;
const ov::Cell START{0, 0};
const ov::Cell GOAL{SIDE - 1, SIDE - 1};

/// HARD one-cell objects on 30 % of the world's cells, chosen at random with the two corners
/// kept free, and the searching object at the start; removed from the world when it goes.
class Field {
 public:
  explicit Field(unsigned seed) : walls(SIDE * SIDE, false) {
    ov::WorldManager::getInstance().setBoundary(ov::Box(ov::Vector(0, 0), SIDE, SIDE));
    std::vector<int> cells(SIDE * SIDE - 2);
    std::iota(cells.begin(), cells.end(), 1);  // all but the first and the last cell
    std::shuffle(cells.begin(), cells.end(), std::mt19937(seed));
    cells.resize(static_cast<size_t>(WALL_SHARE * SIDE * SIDE));
    for (int cell : cells) {
      walls[cell] = true;
      auto* p_o = new ov::Object;
      p_o->setSolidness(ov::HARD);
      p_o->setPosition(ov::Vector(static_cast<float>(cell % SIDE), static_cast<float>(cell / SIDE)));
      objects.push_back(p_o);
    }
    mover = new ov::Object;
    mover->setSolidness(ov::SPECTRAL);
    mover->setPosition(ov::positionOf(START));
    objects.push_back(mover);
  }

  ~Field() {
    for (ov::Object* p_o : objects)
      ov::WorldManager::getInstance().markForDelete(p_o);
    ov::WorldManager::getInstance().update();
  }

  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  bool isWall(int x, int y) const { return walls[static_cast<size_t>(y) * SIDE + x]; }

  ov::Object* mover = nullptr;

 private:
  std::vector<bool> walls;
  std::vector<ov::Object*> objects;
};

std::unique_ptr<Field> field;

std::vector<ov::Vector> engineSearch() {
  ov::PathFind search(field->mover, START, GOAL);
  while (search.cycleOnce() == ov::SEARCHING) {
  }
  return search.getPath().getPoints();
}

std::vector<ov::Vector> listSearch() {
  ovtest::ListSearch search(field->mover, START, GOAL);
  search.run();
  return search.getPoints();
}

#ifdef OV_BENCH_LIBTCOD
/// The field's grid as libtcod's walking cost: 1 for a free cell, 0 for a wall, and 0 for a
/// diagonal step between two walls, as in the engine.
float walkCost(int from_x, int from_y, int to_x, int to_y, void*) {
  if (field->isWall(to_x, to_y))
    return 0;
  if (from_x != to_x && from_y != to_y && field->isWall(to_x, from_y) && field->isWall(from_x, to_y))
    return 0;
  return 1;
}

std::vector<ov::Vector> libtcodSearch() {
  TCOD_path_t path = TCOD_path_new_using_function(SIDE, SIDE, walkCost, nullptr, static_cast<float>(std::sqrt(2.0)));
  std::vector<ov::Vector> points;
  if (TCOD_path_compute(path, START.x, START.y, GOAL.x, GOAL.y)) {
    points.push_back(ov::positionOf(START));
    for (int i = 0; i < TCOD_path_size(path); i++) {
      int x = 0;
      int y = 0;
      TCOD_path_get(path, i, &x, &y);
      points.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
  }
  TCOD_path_delete(path);
  return points;
}
#endif

/// The length of a path, every step between neighbouring cells; -1 for no path or a step
/// that is not to a neighbour.
double cost(const std::vector<ov::Vector>& points) {
  if (points.empty())
    return -1;
  double total = 0;
  for (size_t i = 1; i < points.size(); i++) {
    double dx = std::fabs(points[i].getX() - points[i - 1].getX());
    double dy = std::fabs(points[i].getY() - points[i - 1].getY());
    if (dx > 1 || dy > 1 || dx + dy == 0)
      return -1;
    total += std::sqrt(dx * dx + dy * dy);
  }
  return total;
}

/// A field whose corners are joined, then the same path cost from every search on it; false,
/// with the costs written out, if they differ.
bool setUpField() {
  unsigned seed = 1;
  field = std::make_unique<Field>(seed);
  while (engineSearch().empty()) {
    field.reset();
    field = std::make_unique<Field>(++seed);
  }
  double engine = cost(engineSearch());
  double plain = cost(listSearch());
  bool same = std::fabs(plain - engine) < 1e-3;
  std::fprintf(stderr, "PathBench: seed %u, path cost: engine %.4f, plain list search %.4f", seed, engine, plain);
#ifdef OV_BENCH_LIBTCOD
  double libtcod = cost(libtcodSearch());
  same = same && std::fabs(libtcod - engine) < 1e-3;
  std::fprintf(stderr, ", libtcod %.4f", libtcod);
#endif
  std::fprintf(stderr, "\n");
  return same;
}

void BM_PathEngine(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(engineSearch());
}

void BM_PathPlainList(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(listSearch());
}

BENCHMARK(BM_PathEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathPlainList)->Unit(benchmark::kMillisecond)->Iterations(1);

#ifdef OV_BENCH_LIBTCOD
void BM_PathLibtcod(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(libtcodSearch());
}

BENCHMARK(BM_PathLibtcod)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ovbench::BenchEngine engine("headless:true,\n");
  if (!engine.started()) {
    std::fprintf(stderr, "PathBench: the engine did not start\n");
    return 1;
  }
  if (!setUpField()) {
    std::fprintf(stderr, "PathBench: the searches disagree on the path's cost\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  field.reset();
  benchmark::Shutdown();
  return 0;
}

// Path search from corner to corner of three worlds, each held against libtcod's A* on the
// same grid when built with it:
//   open256    256 x 256 cells, 30 % of them held by one-cell HARD objects;
//   walled256  the same with the goal corner walled in, so that every cell the start can
//              reach is expanded before the search gives up;
//   large1024  1024 x 1024 cells: open256 four times larger, every HARD object 4 x 4 cells.
// On open256 the plain list search (linear open and closed lists, every solid object tested
// for every blocked test) is measured too. Before a world's searches are timed, they must
// find paths of the same cost, or all find none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <orvik/core/EventPath.h>
#include <orvik/path/PathFind.h>
#include <orvik/path/PathManager.h>
#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

#include "path/ListSearch.h"
#include "support/BenchEngine.h"

#include <libtcod/path.h>

namespace {

const int SIDE = 256;
const double WALL_SHARE = 0.3;

struct Shape {
  const char* name;
  int scale;    // cells per side of a HARD object
  bool walled;  // the goal corner walled in
};

const Shape OPEN{"open256", 1, false};
const Shape WALLED{"walled256", 1, true};
const Shape LARGE{"large1024", 4, false};

/// HARD objects on 30 % of a 256 x 256 field's cells, chosen at random from `seed` with the
/// two corners kept free, scaled up by the shape's factor, and the searching object at the
/// start; removed from the world when it goes.
class Field {
 public:
  Field(unsigned seed, const Shape& shape) : shape(shape), side(SIDE * shape.scale) {
    ov::WorldManager::getInstance().setBoundary(ov::Box(ov::Vector(0, 0), side, side));
    std::vector<int> cells(SIDE * SIDE - 2);
    std::iota(cells.begin(), cells.end(), 1);  // all but the first and the last cell
    std::shuffle(cells.begin(), cells.end(), std::mt19937(seed));
    cells.resize(static_cast<size_t>(WALL_SHARE * SIDE * SIDE));
    if (shape.walled)
      for (int cell : {SIDE * SIDE - 2, SIDE * SIDE - 1 - SIDE, SIDE * SIDE - 2 - SIDE})
        if (std::find(cells.begin(), cells.end(), cell) == cells.end())
          cells.push_back(cell);
    walls.assign(static_cast<size_t>(side) * side, false);
    for (int cell : cells)
      addWall(cell % SIDE, cell / SIDE);
    mover = new ov::Object;
    mover->setSolidness(ov::Solidness::SPECTRAL);
    mover->setPosition(ov::Vector(0, 0));
    objects.push_back(mover);
  }

  ~Field() {
    for (ov::Object* p_o : objects)
      ov::WorldManager::getInstance().markForDelete(p_o);
    ov::WorldManager::getInstance().update();
  }

  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  bool isWall(int x, int y) const { return walls[static_cast<size_t>(y) * side + x]; }

  const Shape& shape;
  const int side;
  ov::Object* mover = nullptr;

 private:
  void addWall(int x, int y) {
    int k = shape.scale;
    auto* p_o = new ov::Object;
    p_o->setSolidness(ov::Solidness::HARD);
    p_o->setPosition(ov::Vector(static_cast<float>(x * k), static_cast<float>(y * k)));
    p_o->setBox(ov::Box(ov::Vector(-0.5f, -0.5f), k - 0.01f, k - 0.01f));
    objects.push_back(p_o);
    for (int row = y * k; row < (y + 1) * k; row++)
      std::fill_n(walls.begin() + static_cast<long>(row) * side + x * k, k, true);
  }

  std::vector<bool> walls;
  std::vector<ov::Object*> objects;
};

std::unique_ptr<Field> field;
unsigned seed = 0;

ov::Cell goal() { return ov::Cell{field->side - 1, field->side - 1}; }

std::vector<ov::Vector> engineSearch() {
  ov::PathFind search(field->mover, ov::Cell{0, 0}, goal());
  while (search.cycleOnce() == ov::SEARCHING) {
  }
  return search.getPath().getPoints();
}

std::vector<ov::Vector> listSearch() {
  ovtest::ListSearch search(field->mover, ov::Cell{0, 0}, goal());
  search.run();
  return search.getPoints();
}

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
  TCOD_path_t path = TCOD_path_new_using_function(field->side, field->side, walkCost, nullptr,
                                                  static_cast<float>(std::sqrt(2.0)));
  std::vector<ov::Vector> points;
  if (TCOD_path_compute(path, 0, 0, goal().x, goal().y)) {
    points.emplace_back(0.0f, 0.0f);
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

bool sameCost(double a, double b) { return std::fabs(a - b) < 1e-3; }

/// The first seed from 1 on whose open field joins the corners.
unsigned joiningSeed() {
  for (unsigned tried = 1;; tried++) {
    field = std::make_unique<Field>(tried, OPEN);
    if (!engineSearch().empty())
      return tried;
    field.reset();
  }
}

/// Stops the program when the engine and libtcod disagree on the cost of the field's path.
void checkCosts(const Shape& shape) {
  double engine = cost(engineSearch());
  std::fprintf(stderr, "PathBench: %s, seed %u, path cost: engine %.4f", shape.name, seed, engine);
  double libtcod = cost(libtcodSearch());
  std::fprintf(stderr, ", libtcod %.4f", libtcod);
  if (!sameCost(engine, libtcod)) {
    std::fprintf(stderr, "\nPathBench: the searches disagree on the path's cost\n");
    std::exit(1);
  }
  std::fprintf(stderr, "\n");
}

/// Puts the field of `shape` into the world unless it is there, its costs checked.
void useField(const Shape& shape) {
  static std::set<const Shape*> checked;
  if (!field || &field->shape != &shape) {
    field.reset();
    field = std::make_unique<Field>(seed, shape);
  }
  if (checked.insert(&shape).second)
    checkCosts(shape);
}

void BM_PathEngine(benchmark::State& state, const Shape* shape) {
  useField(*shape);
  for (auto _ : state)
    benchmark::DoNotOptimize(engineSearch());
}

// Each search marks every cell itself: the path manager, restarted before it, has dropped
// the blocked cells that searches of the mover's box share.
void BM_PathEngineFirst(benchmark::State& state, const Shape* shape) {
  useField(*shape);
  for (auto _ : state) {
    state.PauseTiming();
    ov::PathManager::getInstance().shutDown();
    ov::PathManager::getInstance().startUp();
    state.ResumeTiming();
    benchmark::DoNotOptimize(engineSearch());
  }
}

void BM_PathPlainList(benchmark::State& state, const Shape* shape) {
  useField(*shape);
  std::vector<ov::Vector> points;
  for (auto _ : state)
    points = listSearch();
  if (!sameCost(cost(points), cost(engineSearch())))
    state.SkipWithError("the plain list search and the engine disagree on the path's cost");
}

void BM_PathLibtcod(benchmark::State& state, const Shape* shape) {
  useField(*shape);
  for (auto _ : state)
    benchmark::DoNotOptimize(libtcodSearch());
}

void registerSearches(const Shape& shape) {
  benchmark::RegisterBenchmark((std::string("BM_PathEngine/") + shape.name).c_str(), BM_PathEngine, &shape)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((std::string("BM_PathEngineFirst/") + shape.name).c_str(), BM_PathEngineFirst,
                               &shape)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((std::string("BM_PathLibtcod/") + shape.name).c_str(), BM_PathLibtcod, &shape)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ovbench::BenchEngine engine("headless:true,\n");
  if (!engine.started()) {
    std::fprintf(stderr, "PathBench: the engine did not start\n");
    return 1;
  }
  seed = joiningSeed();
  registerSearches(OPEN);
  // Minutes of processor time for one search: measured once.
  benchmark::RegisterBenchmark("BM_PathPlainList/open256", BM_PathPlainList, &OPEN)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(1);
  registerSearches(WALLED);
  registerSearches(LARGE);
  benchmark::RunSpecifiedBenchmarks();
  field.reset();
  benchmark::Shutdown();
  return 0;
}

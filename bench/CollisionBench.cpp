// Collision search against the number of solid objects, 100 to 10000, at a constant density
// of one object per 20 square cells: the world manager's getCollisions, served by its grid,
// against the plain scan of the whole solid list (the baseline); and a whole world step with
// every object moving.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include <orvik/core/ObjectList.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/world/Geometry.h>
#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

#include "support/BenchEngine.h"

namespace {

const float CELLS_PER_OBJECT = 20;

/// `count` SOFT objects of one to three cells placed at random, moving slowly; deleted again
/// when it goes.
class Crowd {
 public:
  explicit Crowd(int count) {
    std::mt19937 random(7);
    float side = std::sqrt(CELLS_PER_OBJECT * static_cast<float>(count));
    std::uniform_real_distribution<float> place(0, side);
    std::uniform_int_distribution<int> extent(1, 3);
    std::uniform_real_distribution<float> drift(-0.3f, 0.3f);
    ov::WorldManager::getInstance().setBoundary(ov::Box(ov::Vector(0, 0), side, side));
    for (int i = 0; i < count; i++) {
      ov::Object* p_o = new ov::Object;
      p_o->setSolidness(ov::Solidness::SOFT);
      p_o->setBox(
          ov::Box(ov::Vector(0, 0), static_cast<float>(extent(random)), static_cast<float>(extent(random))));
      p_o->setPosition(ov::Vector(place(random), place(random)));
      p_o->setVelocity(ov::Vector(drift(random), drift(random)));
      objects.push_back(p_o);
    }
  }

  ~Crowd() {
    for (ov::Object* p_o : objects)
      ov::WorldManager::getInstance().markForDelete(p_o);
    ov::WorldManager::getInstance().update();
  }

  std::vector<ov::Object*> objects;
};

/// The baseline: every solid object's box tested, as a list-based search does.
int plainScanCount(const ov::Object* p_o, ov::Vector where) {
  ov::Box moved = ov::getWorldBox(p_o, where);
  const ov::ObjectList& solid = ov::WorldManager::getInstance().getSceneGraph().solidObjects();
  ov::ObjectListIterator li(&solid);
  int found = 0;
  for (li.first(); !li.isDone(); li.next())
    found += li.currentObject() != p_o && ov::boxIntersectsBox(moved, ov::getWorldBox(li.currentObject()));
  return found;
}

void BM_CollisionsPlainScan(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (ov::Object* p_o : crowd.objects)
      benchmark::DoNotOptimize(plainScanCount(p_o, p_o->predictPosition()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CollisionsGrid(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  ov::WorldManager& world = ov::WorldManager::getInstance();
  for (auto _ : state)
    for (ov::Object* p_o : crowd.objects)
      benchmark::DoNotOptimize(world.getCollisions(p_o, p_o->predictPosition()).getCount());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// A whole step: every object moved by its velocity, collision events and re-filing included;
/// the objects turn round every step so that the crowd keeps its density.
void BM_WorldStep(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  ov::WorldManager& world = ov::WorldManager::getInstance();
  for (auto _ : state) {
    world.update();
    state.PauseTiming();
    for (ov::Object* p_o : crowd.objects)
      p_o->setSpeed(-p_o->getSpeed());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_CollisionsPlainScan)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollisionsGrid)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldStep)->RangeMultiplier(10)->Range(100, 10000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ovbench::BenchEngine engine("headless:true,\n");
  if (!engine.started()) {
    std::fprintf(stderr, "CollisionBench: the engine did not start\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

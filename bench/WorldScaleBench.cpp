// The world's cost per object as it grows from 1,000 to 64,000 objects: creating them,
// one world step that moves them all, and deleting them. The objects are HARD, visible and
// at one altitude, one per 25 square cells, each moving in a direction of its own. A flat cost
// per object is the goal: the figures at 2,000 objects are the baseline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

#include "support/BenchEngine.h"

namespace {

const int CELLS_PER_OBJECT = 25;
const int SPACING = 5;  // one object in every 5 x 5 cells

/// A world of `count` moving objects, made by create() and deleted by destroy(). It is made
/// and deleted once on construction, so that every size is timed with the memory it needs
/// already mapped, as after a game's first level, not with the first touch of each page.
class World {
 public:
  explicit World(int count) : count(count), random(11) {
    columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    float side = static_cast<float>(columns * SPACING);
    ov::WorldManager::getInstance().setBoundary(ov::Box(ov::Vector(0, 0), side, side));
    objects.reserve(static_cast<size_t>(count));
    create();
    destroy();
  }

  void create() {
    std::uniform_real_distribution<float> jitter(0, SPACING - 1);
    std::uniform_real_distribution<float> drift(-0.5f, 0.5f);
    for (int i = 0; i < count; i++) {
      ov::Object* p_o = new ov::Object;
      p_o->setPosition(ov::Vector(static_cast<float>(i % columns * SPACING) + jitter(random),
                                  static_cast<float>(i / columns * SPACING) + jitter(random)));
      p_o->setVelocity(ov::Vector(drift(random), drift(random)));
      objects.push_back(p_o);
    }
  }

  /// Stops every object, so that the update that deletes them moves nothing: what it costs
  /// beyond the deletions is one update step, timed on its own.
  void stop() {
    for (ov::Object* p_o : objects)
      p_o->setSpeed(0);
  }

  /// Marks every object for deletion, in the order they were made, and lets the world
  /// delete them.
  void destroy() {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    for (ov::Object* p_o : objects)
      world.markForDelete(p_o);
    world.update();
    objects.clear();
  }

  /// Turns every object round, so that the crowd keeps its density step after step.
  void turnRound() {
    for (ov::Object* p_o : objects)
      p_o->setSpeed(-p_o->getSpeed());
  }

 private:
  int count;
  int columns;
  std::mt19937 random;
  std::vector<ov::Object*> objects;
};

void BM_WorldInsert(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    world.create();
    state.PauseTiming();
    world.destroy();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WorldUpdate(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  world.create();
  ov::WorldManager& manager = ov::WorldManager::getInstance();
  for (auto _ : state) {
    manager.update();
    state.PauseTiming();
    world.turnRound();
    state.ResumeTiming();
  }
  world.destroy();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WorldDelete(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    world.create();
    world.stop();
    state.ResumeTiming();
    world.destroy();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  for (int count = 1000; count <= 64000; count *= 2)
    benchmark->Arg(count);
  benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WorldInsert)->Apply(sizes);
BENCHMARK(BM_WorldUpdate)->Apply(sizes);
BENCHMARK(BM_WorldDelete)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ovbench::BenchEngine engine("headless:true,\n");
  if (!engine.started()) {
    std::fprintf(stderr, "WorldScaleBench: the engine did not start\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

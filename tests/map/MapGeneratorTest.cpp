/*
 * Runs the dungeon and cave generators over many sizes, seeds and parameters and checks properties
 * of the maps instead of fixed pictures. The GENERATORS table gives them one call signature, so a
 * test can loop over them alike. A map counts as connected when reachable(), a flood fill from its
 * first open cell, finds as many cells as openCells() counts. Refused calls must return -1 and log
 * their reason, and those for a bad size must leave the map as it was. The fixture starts the
 * engine first, because the messages are read from its log.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <orvik/map/BspDungeon.h>
#include <orvik/map/CellularCaves.h>
#include <orvik/map/DrunkardWalk.h>
#include <orvik/map/GridMap.h>
#include <orvik/map/Rng.h>

#include "support/Engine.h"

namespace {

using Generate = std::function<int(int, int, ov::Rng&, ov::GridMap&)>;

// The name is more than a label: RefusesSizesOutOfRange builds the expected log line from it, so
// it must match the class name the generator logs.
struct Generator {
  const char* name;
  Generate generate;
};

// Each call makes a new generator with default parameters, so nothing but the Rng carries over
// from one map to the next. An entry added here joins the tests that loop over the table.
const Generator GENERATORS[] = {
    {"BspDungeon", [](int w, int h, ov::Rng& r, ov::GridMap& m) { return ov::BspDungeon().generate(w, h, r, m); }},
    {"CellularCaves", [](int w, int h, ov::Rng& r, ov::GridMap& m) { return ov::CellularCaves().generate(w, h, r, m); }},
    {"DrunkardWalk", [](int w, int h, ov::Rng& r, ov::GridMap& m) { return ov::DrunkardWalk().generate(w, h, r, m); }},
};

// The yardstick for reachable(): equal counts mean one connected area. Both give 0 for a map
// without open cells, so equality alone does not show that anything was dug.
int openCells(const ov::GridMap& map) {
  int count = 0;
  for (int y = 0; y < map.getHeight(); y++)
    for (int x = 0; x < map.getWidth(); x++)
      count += map.isOpen(x, y);
  return count;
}

// The open cells that a walk from the first open cell reaches by steps to the four
// neighbours: the path search steps diagonally only past an open side cell, so it reaches
// the same cells.
int reachable(const ov::GridMap& map) {
  std::vector<bool> seen(static_cast<std::size_t>(map.getWidth() * map.getHeight()), false);
  std::vector<std::pair<int, int>> todo;
  for (int i = 0; i < map.getWidth() * map.getHeight() && todo.empty(); i++)
    if (map.isOpen(i % map.getWidth(), i / map.getWidth())) {
      todo.emplace_back(i % map.getWidth(), i / map.getWidth());
      seen[static_cast<std::size_t>(i)] = true;
    }
  int count = 0;
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    count++;
    for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
      auto index = static_cast<std::size_t>(ny * map.getWidth() + nx);
      // isOpen() has to be asked before `seen`. A neighbour can lie off the map, and for (-1, 0)
      // the index wraps round to a huge number that must not be used.
      if (map.isOpen(nx, ny) && !seen[index]) {
        // Marked when it is put in the list, not when taken out. Otherwise a cell with two visited
        // neighbours could be listed, and counted, twice.
        seen[index] = true;
        todo.emplace_back(nx, ny);
      }
    }
  }
  return count;
}

bool borderClosed(const ov::GridMap& map) {
  for (int x = 0; x < map.getWidth(); x++)
    if (map.isOpen(x, 0) || map.isOpen(x, map.getHeight() - 1))
      return false;
  for (int y = 0; y < map.getHeight(); y++)
    if (map.isOpen(0, y) || map.isOpen(map.getWidth() - 1, y))
      return false;
  return true;
}

class MapGeneratorTest : public ovtest::EngineTest {
 protected:
  // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs on an engine
  // that did not start.
  void SetUp() override { ASSERT_EQ(startEngine(), 0); }
};

TEST_F(MapGeneratorTest, MapsAreConnectedWithinAClosedBorder) {
  struct Size {
    int width, height;
  };
  for (const Generator& g : GENERATORS)
    for (Size size : {Size{80, 24}, Size{200, 150}, Size{7, 40}, Size{6, 6}})
      for (std::uint64_t seed = 1; seed <= 8; seed++) {
        SCOPED_TRACE(std::string(g.name) + " " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                     " seed " + std::to_string(seed));
        ov::Rng rng(seed);
        ov::GridMap map;
        ASSERT_EQ(g.generate(size.width, size.height, rng, map), 0);
        EXPECT_EQ(map.getWidth(), size.width);
        EXPECT_EQ(map.getHeight(), size.height);
        int open = openCells(map);
        EXPECT_EQ(reachable(map), open);
        EXPECT_TRUE(borderClosed(map));
        // Keeps an empty map from passing as connected. It applies to 80x24, which needs more than
        // 240 open cells of 1920, and to 200x150, which needs more than 3750; 7x40 and 6x6 are too
        // small for the rule.
        if (size.width * size.height >= 1000) {
          EXPECT_GT(open, size.width * size.height / 8);
        }
      }
}

TEST_F(MapGeneratorTest, SameSeedSameMapOtherSeedOtherMap) {
  for (const Generator& g : GENERATORS) {
    SCOPED_TRACE(g.name);
    // Three separate generators, since generating a map uses up random numbers: running twice on
    // one Rng would compare different stretches of its sequence.
    ov::Rng a(500), b(500), c(501);
    ov::GridMap ma, mb, mc;
    ASSERT_EQ(g.generate(120, 60, a, ma), 0);
    ASSERT_EQ(g.generate(120, 60, b, mb), 0);
    ASSERT_EQ(g.generate(120, 60, c, mc), 0);
    EXPECT_EQ(ma, mb);
    EXPECT_NE(ma, mc);
  }
}

TEST_F(MapGeneratorTest, LargestMapsAreMade) {
  for (const Generator& g : GENERATORS) {
    SCOPED_TRACE(g.name);
    ov::Rng rng(3);
    ov::GridMap map;
    // 2000 is the longest side allowed; the next test has 2001 refused. With four million cells,
    // reachable() relies on its own list instead of recursion, which could exhaust the stack.
    ASSERT_EQ(g.generate(2000, 2000, rng, map), 0);
    EXPECT_EQ(reachable(map), openCells(map));
  }
}

TEST_F(MapGeneratorTest, RefusesSizesOutOfRange) {
  struct Size {
    int width, height;
  };
  for (const Generator& g : GENERATORS)
    for (Size size : {Size{2, 10}, Size{10, 2}, Size{0, 0}, Size{-5, 10}, Size{2001, 10}, Size{10, 2001}}) {
      ov::Rng rng(1);
      // Starts all open at a size of its own, so that any write by a refused call shows in the
      // comparison below.
      ov::GridMap map(4, 4, true);
      EXPECT_EQ(g.generate(size.width, size.height, rng, map), -1);
      EXPECT_TRUE(log.contains(std::string(g.name) + "::generate(): Error! Size " + std::to_string(size.width) + "x" +
                               std::to_string(size.height) + " is out of range (3 to 2000 cells a side)."));
      EXPECT_EQ(map, ov::GridMap(4, 4, true));
    }
}

TEST_F(MapGeneratorTest, RefusesParametersOutOfRange) {
  ov::Rng rng(1);
  ov::GridMap map;
  struct Case {
    std::function<int()> generate;
    const char* line;
  };
  // The parameter cases step just outside a limit, such as depth 21 where 20 is the most. The
  // 11x50 case has legal parameters but no space: a room of side 10 and a closed cell on either
  // side need 12.
  const Case cases[] = {
      {[&] { return ov::BspDungeon(2, 8).generate(50, 50, rng, map); },
       "BspDungeon::generate(): Error! Room side 2 or depth 8 out of range (3 to 100, 1 to 20)."},
      {[&] { return ov::BspDungeon(4, 21).generate(50, 50, rng, map); },
       "BspDungeon::generate(): Error! Room side 4 or depth 21 out of range (3 to 100, 1 to 20)."},
      {[&] { return ov::BspDungeon(10, 4).generate(11, 50, rng, map); },
       "BspDungeon::generate(): Error! Size 11x50 holds no room of side 10."},
      {[&] { return ov::CellularCaves(101, 4).generate(50, 50, rng, map); },
       "CellularCaves::generate(): Error! Fill 101% or rounds 4 out of range (0 to 100, 0 to 20)."},
      {[&] { return ov::CellularCaves(45, -1).generate(50, 50, rng, map); },
       "CellularCaves::generate(): Error! Fill 45% or rounds -1 out of range (0 to 100, 0 to 20)."},
      {[&] { return ov::DrunkardWalk(0).generate(50, 50, rng, map); },
       "DrunkardWalk::generate(): Error! Cover 0% out of range (1 to 80)."},
      {[&] { return ov::DrunkardWalk(81).generate(50, 50, rng, map); },
       "DrunkardWalk::generate(): Error! Cover 81% out of range (1 to 80)."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.generate(), -1);
    EXPECT_TRUE(log.contains(c.line)) << c.line;
  }
}

// The extremes of each parameter still give a connected map.
TEST_F(MapGeneratorTest, ParameterExtremesStayConnected) {
  ov::Rng rng(6);
  // The cases share one Rng, so adding or reordering them changes the later maps. Width 102 is the
  // tightest fit for a room of side 100 with its border, and a 3x3 map has a single cell inside
  // its border.
  const std::function<int(ov::GridMap&)> cases[] = {
      [&](ov::GridMap& m) { return ov::BspDungeon(3, 20).generate(300, 300, rng, m); },
      [&](ov::GridMap& m) { return ov::BspDungeon(100, 1).generate(102, 300, rng, m); },
      [&](ov::GridMap& m) { return ov::CellularCaves(0, 0).generate(100, 100, rng, m); },
      [&](ov::GridMap& m) { return ov::CellularCaves(100, 20).generate(100, 100, rng, m); },
      [&](ov::GridMap& m) { return ov::CellularCaves(60, 0).generate(100, 100, rng, m); },
      [&](ov::GridMap& m) { return ov::DrunkardWalk(80).generate(300, 300, rng, m); },
      [&](ov::GridMap& m) { return ov::DrunkardWalk(1).generate(3, 3, rng, m); },
  };
  for (const auto& generate : cases) {
    ov::GridMap map;
    ASSERT_EQ(generate(map), 0);
    EXPECT_EQ(reachable(map), openCells(map));
  }
}

}  // namespace

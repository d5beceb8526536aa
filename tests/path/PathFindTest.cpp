#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/EventPath.h"
#include "path/PathFind.h"
#include "world/Geometry.h"
#include "world/WorldFixture.h"

namespace {

using ov::Box;
using ov::Cell;
using ov::Object;
using ov::PathFind;
using ov::Vector;

struct Outcome {
  int result;
  int cycles;
  std::vector<Vector> points;
};

/// A 5 x 5 world with the searching object standing at (0, 0).
class PathFindTest : public ovtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world.setBoundary(Box(Vector(0, 0), 5, 5));
    mover = new Object;
    mover->setPosition(Vector(0, 0));
  }

  Object* block(Vector at, ov::Solidness solidness = ov::HARD) {
    auto* p_o = new Object;
    p_o->setPosition(at);
    p_o->setSolidness(solidness);
    return p_o;
  }

  /// Cycles the search until it ends.
  static Outcome run(PathFind& search) {
    Outcome outcome{ov::SEARCHING, 0, {}};
    while (outcome.result == ov::SEARCHING && outcome.cycles < 1000) {
      outcome.result = search.cycleOnce();
      outcome.cycles++;
    }
    outcome.points = search.getPath().getPoints();
    return outcome;
  }

  Outcome search(Cell start, Cell goal) {
    PathFind path_find(mover, start, goal);
    return run(path_find);
  }

  Object* mover = nullptr;
};

std::vector<Vector> diagonal(int from, int to) {
  std::vector<Vector> points;
  for (int i = from; i <= to; i++)
    points.emplace_back(static_cast<float>(i), static_cast<float>(i));
  return points;
}

TEST_F(PathFindTest, CrossesAnEmptyWorldDiagonallyFromTheStartCell) {
  Outcome across = search(Cell{0, 0}, Cell{4, 4});
  EXPECT_EQ(across.result, ov::PATH_FOUND);
  EXPECT_EQ(across.points, diagonal(0, 4));
  EXPECT_EQ(across.cycles, 5) << "one expansion per cell of the path";

  Outcome stay = search(Cell{2, 3}, Cell{2, 3});
  EXPECT_EQ(stay.result, ov::PATH_FOUND);
  EXPECT_EQ(stay.cycles, 1);
  EXPECT_EQ(stay.points, std::vector<Vector>{Vector(2, 3)});
}

TEST_F(PathFindTest, OnlyAHardWallBlocks) {
  struct Case {
    ov::Solidness solidness;
    int result;
    int cycles;
    std::vector<Vector> points;
  };
  const Case cases[] = {
      {ov::HARD, ov::NO_PATH, 10, {}},  // every cell of the two columns left of the wall
      {ov::SOFT, ov::PATH_FOUND, 5, diagonal(0, 4)},
      {ov::SPECTRAL, ov::PATH_FOUND, 5, diagonal(0, 4)},
  };
  for (const Case& c : cases) {
    std::vector<Object*> wall;
    for (int y = 0; y < 5; y++)
      wall.push_back(block(Vector(2, static_cast<float>(y)), c.solidness));
    Outcome outcome = search(Cell{0, 0}, Cell{4, 4});
    EXPECT_EQ(outcome.result, c.result) << c.solidness;
    EXPECT_EQ(outcome.cycles, c.cycles) << c.solidness;
    EXPECT_EQ(outcome.points, c.points) << c.solidness;
    for (Object* p_o : wall)
      world.markForDelete(p_o);
    world.update();
  }
}

TEST_F(PathFindTest, GoesAroundAWallThroughItsGap) {
  for (int y = 0; y < 4; y++)
    block(Vector(2, static_cast<float>(y)));
  Outcome outcome = search(Cell{0, 0}, Cell{4, 0});
  ASSERT_EQ(outcome.result, ov::PATH_FOUND);
  ASSERT_GE(outcome.points.size(), 2u);
  EXPECT_EQ(outcome.points.front(), Vector(0, 0));
  EXPECT_EQ(outcome.points.back(), Vector(4, 0));
  float cost = 0;
  for (size_t i = 1; i < outcome.points.size(); i++) {
    float step = ov::distance(outcome.points[i - 1], outcome.points[i]);
    EXPECT_LE(step, 1.5f) << "a step to a neighbouring cell";
    EXPECT_FALSE(outcome.points[i].getX() == 2 && outcome.points[i].getY() < 4) << "into the wall";
    cost += step;
  }
  EXPECT_NE(std::find(outcome.points.begin(), outcome.points.end(), Vector(2, 4)), outcome.points.end());
  EXPECT_NEAR(cost, 4 * std::sqrt(2.0f) + 4, 1e-4) << "the shortest way through the gap";
}

TEST_F(PathFindTest, StepsDiagonallyPastOneBlockedSideButNotBetweenTwo) {
  block(Vector(1, 0));
  Outcome one_side = search(Cell{0, 0}, Cell{1, 1});
  EXPECT_EQ(one_side.result, ov::PATH_FOUND);
  EXPECT_EQ(one_side.points, diagonal(0, 1));

  block(Vector(0, 1));
  Outcome both_sides = search(Cell{0, 0}, Cell{1, 1});
  EXPECT_EQ(both_sides.result, ov::NO_PATH);
  EXPECT_EQ(both_sides.cycles, 1);
  EXPECT_TRUE(both_sides.points.empty());
}

TEST_F(PathFindTest, AHardObjectCoveringTheGoalDoesNotBlockIt) {
  Object* p_rock = block(Vector(3, 3));
  p_rock->setBox(Box(Vector(-1.5f, -1.5f), 2.99f, 2.99f));  // cells 2 to 4 on both axes

  Outcome into = search(Cell{0, 0}, Cell{3, 3});
  EXPECT_EQ(into.result, ov::PATH_FOUND);
  EXPECT_EQ(into.points, diagonal(0, 3));

  Outcome around = search(Cell{0, 4}, Cell{4, 0});
  EXPECT_EQ(around.result, ov::PATH_FOUND);
  for (Vector point : around.points)
    EXPECT_FALSE(point.getX() >= 2 && point.getY() >= 2) << point.getX() << "," << point.getY();
}

TEST_F(PathFindTest, EndsWhereTheObjectWouldTouchTheTarget) {
  Object* p_target = block(Vector(4, 4));
  p_target->setBox(Box(Vector(-1.5f, -1.5f), 3, 3));
  PathFind search(mover, Cell{0, 0}, Cell{4, 4}, p_target);
  Outcome outcome = run(search);
  EXPECT_EQ(outcome.result, ov::PATH_FOUND);
  EXPECT_EQ(search.getGoal(), (Cell{3, 3}));
  EXPECT_EQ(outcome.points, diagonal(0, 3));
}

TEST_F(PathFindTest, WithoutAGridEverySearchEndsAtOnce) {
  struct Case {
    const char* what;
    Box boundary;
    Cell start;
  };
  const Case cases[] = {
      {"start outside the world", Box(Vector(0, 0), 5, 5), Cell{5, 0}},
      {"start above the world", Box(Vector(0, 0), 5, 5), Cell{0, -1}},
      {"world without cells", Box(Vector(0, 0), 0.5f, 5), Cell{0, 0}},
  };
  for (const Case& c : cases) {
    world.setBoundary(c.boundary);
    markLog();
    Outcome outcome = search(c.start, Cell{1, 1});
    EXPECT_EQ(outcome.result, ov::NO_PATH) << c.what;
    EXPECT_EQ(outcome.cycles, 1) << c.what;
    EXPECT_EQ(newMessages(),
              std::vector<std::string>{"PathFind::cycleOnce(): node graph not allocated.  Cannot find path."})
        << c.what;
  }
}

/// The search as plainly written: open and closed lists walked from end to start. Cells
/// marked in `walls` are blocked unless they are the goal.
class ListSearch {
 public:
  ListSearch(std::vector<std::vector<bool>> walls, Cell start, Cell goal)
      : walls(std::move(walls)), start(start), goal(goal),
        nodes(this->walls.size(), std::vector<Node>(this->walls[0].size())) {}

  Outcome run() {
    Outcome outcome{ov::SEARCHING, 0, {}};
    while (outcome.result == ov::SEARCHING) {
      outcome.result = cycleOnce();
      outcome.cycles++;
    }
    if (outcome.result == ov::PATH_FOUND) {
      for (Cell c = goal; c != start; c = at(c).parent)
        outcome.points.insert(outcome.points.begin(), Vector(c.x, c.y));
      outcome.points.insert(outcome.points.begin(), Vector(start.x, start.y));
    }
    return outcome;
  }

 private:
  struct Node {
    float g = 0;
    float f = 0;
    Cell parent;
  };

  Node& at(Cell c) { return nodes[c.y][c.x]; }
  static bool contains(const std::vector<Cell>& list, Cell c) {
    return std::find(list.begin(), list.end(), c) != list.end();
  }
  bool blocked(Cell c) const { return walls[c.y][c.x] && c != goal; }
  static float length(Cell a, Cell b) {
    return static_cast<float>(std::sqrt(static_cast<double>((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y))));
  }

  int cycleOnce() {
    Cell current = start;
    if (!open.empty()) {
      size_t best = open.size() - 1;
      for (size_t i = open.size(); i-- > 0;)
        if (at(open[i]).f < at(open[best]).f)
          best = i;
      current = open[best];
      open.erase(open.begin() + static_cast<long>(best));
    }
    closed.push_back(current);
    if (current == goal)
      return ov::PATH_FOUND;
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) {
        Cell n{current.x + dx, current.y + dy};
        if ((dx == 0 && dy == 0) || n.x < 0 || n.y < 0 || n.y >= static_cast<int>(walls.size()) ||
            n.x >= static_cast<int>(walls[0].size()) || contains(closed, n) || blocked(n))
          continue;
        if (dx != 0 && dy != 0 && blocked(Cell{current.x + dx, current.y}) && blocked(Cell{current.x, current.y + dy}))
          continue;
        float g_new = length(n, current) + at(current).g;
        bool listed = contains(open, n);
        if (listed && g_new > at(n).g)
          continue;
        if (!listed)
          open.push_back(n);
        at(n) = Node{g_new, g_new + length(n, goal), current};
      }
    return open.empty() ? ov::NO_PATH : ov::SEARCHING;
  }

  std::vector<std::vector<bool>> walls;
  Cell start;
  Cell goal;
  std::vector<std::vector<Node>> nodes;
  std::vector<Cell> open;
  std::vector<Cell> closed;
};

TEST_F(PathFindTest, ChoosesTheSameCellsAsThePlainListSearch) {
  const int columns = 12;
  const int rows = 9;
  world.setBoundary(Box(Vector(0, 0), columns, rows));
  std::mt19937 random(7);
  for (int layout = 0; layout < 40; layout++) {
    std::vector<std::vector<bool>> walls(rows, std::vector<bool>(columns));
    std::vector<Object*> blocks;
    for (int y = 0; y < rows; y++)
      for (int x = 0; x < columns; x++)
        if (random() % 10 < 3) {
          walls[y][x] = true;
          blocks.push_back(block(Vector(x, y)));
        }
    Cell start{static_cast<int>(random() % columns), static_cast<int>(random() % rows)};
    Cell goal{static_cast<int>(random() % columns), static_cast<int>(random() % rows)};
    if (walls[start.y][start.x]) {
      walls[start.y][start.x] = false;
      auto on_start = std::find_if(blocks.begin(), blocks.end(),
                                   [&](Object* p_o) { return p_o->getPosition() == Vector(start.x, start.y); });
      world.markForDelete(*on_start);
      blocks.erase(on_start);
      world.update();
    }

    Outcome expected = ListSearch(walls, start, goal).run();
    Outcome actual = search(start, goal);
    EXPECT_EQ(actual.result, expected.result) << "layout " << layout;
    EXPECT_EQ(actual.cycles, expected.cycles) << "layout " << layout;
    EXPECT_EQ(actual.points, expected.points) << "layout " << layout;

    for (Object* p_o : blocks)
      world.markForDelete(p_o);
    world.update();
  }
}

}  // namespace

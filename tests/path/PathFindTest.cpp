/*
 * Holds the engine's path search to known results on small worlds and to a plain list search on
 * random ones. Most tests set the world's boundary and objects, then step a PathFind cycle by
 * cycle and compare the result, the number of cycles and the path's points. The world and the
 * mover are shared by the cases within a test, so blocks are deleted before the next case or
 * layout. Where the world changes during a random search, both searches advance by one cycle
 * before each change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <orvik/core/EventPath.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/map/Fov.h>
#include <orvik/path/PathManager.h>
#include <orvik/path/PathFind.h>
#include <orvik/world/Geometry.h>

#include "path/ListSearch.h"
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

  Object* block(Vector at, ov::Solidness solidness = ov::Solidness::HARD) {
    auto* p_o = new Object;
    p_o->setPosition(at);
    p_o->setSolidness(solidness);
    return p_o;
  }

  /// Cycles the search until it ends.
  static Outcome run(PathFind& search) {
    Outcome outcome{ov::SEARCHING, 0, {}};
    // The cap turns a search that never ends into a failed comparison with SEARCHING instead of a
    // hanging test.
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

  /// Result, cycle count and path as the plain list search finds them.
  void expectAsThePlainListSearch(Cell start, Cell goal, int layout) {
    // ListSearch reads the boundary in its constructor and the objects as it runs, and changes
    // neither, so both searches see the same world. An equally short path is not enough: the list
    // search takes the cell listed last among equal values of f, and the engine has to break ties
    // so that cycles and points match too.
    ovtest::ListSearch expected(mover, start, goal);
    int expected_result = expected.run();
    Outcome actual = search(start, goal);
    EXPECT_EQ(actual.result, expected_result) << "layout " << layout;
    EXPECT_EQ(actual.cycles, expected.getCycles()) << "layout " << layout;
    EXPECT_EQ(actual.points, expected.getPoints()) << "layout " << layout;
  }

  // Marking alone is not enough; update() carries out the deletions, so the next layout starts
  // without these objects. The pointers are dead afterwards.
  void remove(const std::vector<Object*>& objects) {
    for (Object* p_o : objects)
      world.markForDelete(p_o);
    world.update();
  }

  Object* mover = nullptr;
};

std::vector<Vector> diagonal(int from, int to) {
  std::vector<Vector> points;
  for (int i = from; i <= to; i++)
    points.emplace_back(static_cast<float>(i), static_cast<float>(i));
  return points;
}

/// Random cells of a world of COLUMNS x ROWS cells, and places and boxes in and around it.
struct RandomWorld {
  static constexpr int COLUMNS = 14;
  static constexpr int ROWS = 10;

  explicit RandomWorld(unsigned seed) : random(seed) {}

  Cell cell() { return Cell{static_cast<int>(random() % COLUMNS), static_cast<int>(random() % ROWS)}; }
  Vector place() { return Vector(coordinate(random), coordinate(random)); }
  float extent() { return extents(random); }
  /// A box about its object's position.
  Box box() { return Box(Vector(-extent() / 2, -extent() / 2), extent(), extent()); }

  std::mt19937 random;
  std::uniform_real_distribution<float> coordinate{-2, 16};
  std::uniform_real_distribution<float> extents{-0.5f, 3.5f};
};

TEST_F(PathFindTest, CrossesAnEmptyWorldDiagonallyFromTheStartCell) {
  Outcome across = search(Cell{0, 0}, Cell{4, 4});
  EXPECT_EQ(across.result, ov::PATH_FOUND);
  EXPECT_EQ(across.points, diagonal(0, 4));
  // Cost so far plus straight distance left stays at 4 * sqrt(2), about 5.66, along the diagonal
  // and is larger elsewhere, so no other cell is taken first. The goal's own expansion is the
  // fifth.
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
      {ov::Solidness::HARD, ov::NO_PATH, 10, {}},  // every cell of the two columns left of the wall
      {ov::Solidness::SOFT, ov::PATH_FOUND, 5, diagonal(0, 4)},
      {ov::Solidness::SPECTRAL, ov::PATH_FOUND, 5, diagonal(0, 4)},
  };
  for (const Case& c : cases) {
    std::vector<Object*> wall;
    for (int y = 0; y < 5; y++)
      wall.push_back(block(Vector(2, static_cast<float>(y)), c.solidness));
    Outcome outcome = search(Cell{0, 0}, Cell{4, 4});
    SCOPED_TRACE(static_cast<int>(c.solidness));
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.cycles, c.cycles);
    EXPECT_EQ(outcome.points, c.points);
    remove(wall);
  }
}

// A game sees through the cells its objects may walk on, from the same map the search uses.
TEST_F(PathFindTest, TheBlockedCellsAreTheMapTheFieldOfViewReads) {
  for (int y = 0; y < 4; y++)
    block(Vector(2, static_cast<float>(y)));
  const ov::BlockedCells& blocked = ov::PathManager::getInstance().sharedBlockedCells(mover->getBox(), 5, 5);
  ov::GridMap walkable = blocked.walkableCells();
  ASSERT_EQ(walkable.getWidth(), 5);
  ASSERT_EQ(walkable.getHeight(), 5);
  // The flat index goes row by row: cell (2, 3) is 3 * 5 + 2 = 17, a wall cell, and (2, 4) is 22,
  // the gap.
  for (int y = 0; y < 5; y++)
    for (int x = 0; x < 5; x++)
      EXPECT_EQ(walkable.isOpen(x, y), !blocked.isBlocked(y * 5 + x)) << x << ", " << y;
  EXPECT_FALSE(walkable.isOpen(2, 3));
  EXPECT_TRUE(walkable.isOpen(2, 4));

  ov::GridMap seen;
  ASSERT_EQ(ov::computeFov(walkable, 0, 1, 0, true, ov::FovAlgorithm::SYMMETRIC_SHADOWCAST, seen), 0);
  EXPECT_TRUE(seen.isOpen(2, 1)) << "the wall itself";
  EXPECT_FALSE(seen.isOpen(4, 1)) << "behind the wall";
  EXPECT_TRUE(seen.isOpen(2, 4)) << "the gap";
  // The line from (0, 1) to (3, 4) runs through (1, 2) and (2, 3), and the wall's last cell stands
  // at (2, 3).
  EXPECT_FALSE(seen.isOpen(3, 4)) << "past the gap, off the line of sight";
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
  // From (0, 0) to the gap at (2, 4) takes two diagonal and two straight steps, and the way back
  // up takes the same: 4 * sqrt(2) + 4, about 9.66.
  EXPECT_NEAR(cost, 4 * std::sqrt(2.0f) + 4, 1e-4) << "the shortest way through the gap";
}

TEST_F(PathFindTest, StepsDiagonallyPastOneBlockedSideButNotBetweenTwo) {
  block(Vector(1, 0));
  Outcome one_side = search(Cell{0, 0}, Cell{1, 1});
  EXPECT_EQ(one_side.result, ov::PATH_FOUND);
  EXPECT_EQ(one_side.points, diagonal(0, 1));

  block(Vector(0, 1));
  // The start in the corner has just three neighbours: two hold blocks and the diagonal between
  // them is barred, so nothing is left open after the first cycle.
  Outcome both_sides = search(Cell{0, 0}, Cell{1, 1});
  EXPECT_EQ(both_sides.result, ov::NO_PATH);
  EXPECT_EQ(both_sides.cycles, 1);
  EXPECT_TRUE(both_sides.points.empty());
}

TEST_F(PathFindTest, AHardObjectCoveringTheGoalDoesNotBlockIt) {
  Object* p_rock = block(Vector(3, 3));
  p_rock->setBox(Box(Vector(-1.5f, -1.5f), 2.99f, 2.99f));  // cells 2 to 4 on both axes

  // On the way to (3, 3) the mover already meets the rock at (2, 2). The rock is let through there
  // too, not only at the goal cell, because its box holds the goal's position.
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
  // Placed at (4, 4), the box spans 2.5 to 5.5 on both axes, so (3, 3) is the first cell of the
  // diagonal within it and becomes the goal.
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
  // The first start is one past the last column, 4; the last boundary is half a cell wide, too
  // little for one column.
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

TEST_F(PathFindTest, SeesTheWorldChangeBetweenCycles) {
  // In a world two rows high, a tall mover cannot pass a wall in the top row: after the
  // first cycle every cell it may step to next is blocked. Each change frees the way.
  struct Case {
    const char* what;
    void (*change)(ov::WorldManager& world, Object* p_wall, Object* p_mover);
    int result;
  };
  // The first case is the control: it shows that the wall does stop the mover. Moving the wall to
  // (4, 9) puts it below the two rows.
  const Case cases[] = {
      {"nothing changes", [](ov::WorldManager&, Object*, Object*) {}, ov::NO_PATH},
      {"the wall moves away",
       [](ov::WorldManager&, Object* p_wall, Object*) { p_wall->setPosition(Vector(4, 9)); }, ov::PATH_FOUND},
      {"the wall turns soft",
       [](ov::WorldManager&, Object* p_wall, Object*) { p_wall->setSolidness(ov::Solidness::SOFT); },
       ov::PATH_FOUND},
      {"the wall goes",
       [](ov::WorldManager& world, Object* p_wall, Object*) {
         world.markForDelete(p_wall);
         world.update();
       },
       ov::PATH_FOUND},
      {"the mover shrinks",
       [](ov::WorldManager&, Object*, Object* p_mover) {
         p_mover->setBox(Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
       },
       ov::PATH_FOUND},
  };
  world.setBoundary(Box(Vector(0, 0), 5, 2));
  for (const Case& c : cases) {
    // Set anew for each case, as one case shrinks it. The box reaches 1.5 above and 1.49 below the
    // mover's position, so it covers row 0 from either row; reaching only 0.49 to the right keeps
    // it out of the next column.
    mover->setBox(Box(Vector(-0.5f, -1.5f), 0.99f, 2.99f));
    Object* p_wall = block(Vector(1, 0));
    PathFind search(mover, Cell{0, 0}, Cell{4, 0});
    // The first cycle expands (0, 0) and leaves (0, 1) as the only open cell. Expanding that one
    // in the second cycle has to see the change: with the wall as it was, both cells of column 1
    // are blocked and the search ends.
    ASSERT_EQ(search.cycleOnce(), ov::SEARCHING) << c.what;
    c.change(world, p_wall, mover);
    Outcome outcome = run(search);
    ASSERT_EQ(outcome.result, c.result) << c.what;
    if (c.result == ov::PATH_FOUND) {
      EXPECT_EQ(outcome.points.back(), Vector(4, 0)) << c.what;
    }
    // Cleans up from the world's own list, because in one case the wall is already deleted and
    // p_wall no longer points to an object. The mover is taken off the local list so that it stays
    // for the next case.
    ov::ObjectList left = world.getAllObjects();
    left.remove(mover);
    ov::ObjectListIterator li(&left);
    for (li.first(); !li.isDone(); li.next())
      world.markForDelete(li.currentObject());
    world.update();
  }
}

TEST_F(PathFindTest, ChoosesTheSameCellsAsThePlainListSearch) {
  const int columns = 12;
  const int rows = 9;
  world.setBoundary(Box(Vector(0, 0), columns, rows));
  std::mt19937 random(7);
  for (int layout = 0; layout < 40; layout++) {
    Cell start{static_cast<int>(random() % columns), static_cast<int>(random() % rows)};
    Cell goal{static_cast<int>(random() % columns), static_cast<int>(random() % rows)};
    std::vector<Object*> blocks;
    // About three cells in ten get a block, never the start. The goal may get one, which does not
    // close it, since a block covering the goal is not counted.
    for (int y = 0; y < rows; y++)
      for (int x = 0; x < columns; x++)
        if (random() % 10 < 3 && Cell{x, y} != start)
          blocks.push_back(block(Vector(x, y)));

    expectAsThePlainListSearch(start, goal, layout);
    remove(blocks);
  }
}

TEST_F(PathFindTest, AgreesWithThePlainListSearchOnBoxesOfEverySize) {
  // Overlapping HARD and SOFT objects of odd sizes, a few with extents below zero, some
  // covering the goal, and a searching object of a random box, so that the first HARD
  // object met is not always the only one.
  world.setBoundary(Box(Vector(0, 0), RandomWorld::COLUMNS, RandomWorld::ROWS));
  RandomWorld randomly(11);
  for (int layout = 0; layout < 60; layout++) {
    mover->setBox(randomly.box());
    // The start may lie under a block here: the list search takes its start without testing it,
    // and the engine has to do the same.
    Cell start = randomly.cell();
    Cell goal = randomly.cell();
    std::vector<Object*> blocks;
    for (int i = 0; i < 25; i++) {
      Object* p_o =
          block(randomly.place(), randomly.random() % 4 == 0 ? ov::Solidness::SOFT : ov::Solidness::HARD);
      p_o->setBox(Box(Vector(-randomly.extent(), -randomly.extent()), randomly.extent(), randomly.extent()));
      blocks.push_back(p_o);
    }

    expectAsThePlainListSearch(start, goal, layout);
    remove(blocks);
  }
}

TEST_F(PathFindTest, AgreesWithThePlainListSearchWhileTheWorldChanges) {
  // Between cycles, objects move, change their box (which also puts them at the end of the
  // solid list), come, go, change solidness or (de)activate; now and then the searcher's box
  // changes, more objects change at once than the scene graph keeps a record of, or a new
  // search starts from what earlier searches of the same box marked. Searches that ran out
  // of cells go on from the start.
  world.setBoundary(Box(Vector(0, 0), RandomWorld::COLUMNS, RandomWorld::ROWS));
  RandomWorld randomly(13);
  std::mt19937& random = randomly.random;
  auto somewhere = [&] {
    Vector at = randomly.place();
    return random() % 2 ? at : Vector(std::round(at.getX()), std::round(at.getY()));
  };
  const ov::Solidness solidness[] = {ov::Solidness::HARD, ov::Solidness::HARD, ov::Solidness::SOFT,
                                     ov::Solidness::SPECTRAL};
  for (int layout = 0; layout < 40; layout++) {
    // Four layouts in a row share one box unless case 6 changes it, so later searches meet what
    // earlier ones left for that box.
    if (layout % 4 == 0)
      mover->setBox(randomly.box());
    std::vector<Object*> blocks;
    for (int i = 0; i < 25; i++) {
      blocks.push_back(block(somewhere(), solidness[random() % 4]));
      blocks.back()->setBox(randomly.box());
    }
    Cell start = randomly.cell();
    Cell goal = randomly.cell();
    auto engine = std::make_unique<PathFind>(mover, start, goal);
    auto plain = std::make_unique<ovtest::ListSearch>(mover, start, goal);
    // NO_PATH does not stop the loop, because a later change may open a way.
    for (int cycle = 0; cycle < 300; cycle++) {
      int expected = plain->cycle();
      // Both searches cycle before the next change, so each pair of results comes from the same
      // world.
      ASSERT_EQ(engine->cycleOnce(), expected) << "layout " << layout << ", cycle " << cycle;
      if (expected == ov::PATH_FOUND)
        break;
      Object* p_some = blocks[random() % blocks.size()];
      // Draws 0 to 5 and 8 always act, 6 and 7 one time in four, and 9 to 15 do nothing, so about
      // 7.5 cycles in 16 bring an action.
      switch (random() % 16) {
        case 0:
          p_some->setPosition(somewhere());
          break;
        case 1:
          p_some->setBox(randomly.box());
          break;
        case 2:
          blocks.push_back(block(somewhere(), solidness[random() % 4]));
          break;
        case 3:
          world.markForDelete(p_some);
          world.update();
          // Keeps blocks to live objects; later draws and remove() would otherwise use a deleted
          // one.
          blocks.erase(std::find(blocks.begin(), blocks.end(), p_some));
          break;
        case 4:
          p_some->setSolidness(solidness[random() % 4]);
          break;
        case 5:
          p_some->setActive(!p_some->isActive());
          break;
        case 6:
          if (random() % 4 == 0)
            mover->setBox(randomly.box());
          break;
        case 7:
          // The index wraps round the blocks, so the number of moves does not depend on how many
          // blocks there are.
          if (random() % 4 == 0)
            for (uint64_t i = 0; i < ov::SceneGraph::KEPT_SOLID_CHANGES; i++)
              blocks[i % blocks.size()]->setPosition(somewhere());
          break;
        case 8:
          start = randomly.cell();
          goal = randomly.cell();
          engine = std::make_unique<PathFind>(mover, start, goal);
          plain = std::make_unique<ovtest::ListSearch>(mover, start, goal);
          break;
        default:
          break;  // most cycles see no change
      }
    }
    EXPECT_EQ(engine->getPath().getPoints(), plain->getPoints()) << "layout " << layout;
    remove(blocks);
  }
}

}  // namespace

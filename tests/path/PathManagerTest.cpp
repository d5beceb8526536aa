/*
 * Checks how the manager limits the time given to searches, reports each end to the searching
 * object and drops the search afterwards. Objects start searches with findPath(), the manager's
 * cycle() or the game loop advances them, and path events come back to the objects' handlers,
 * which record them for the assertions. Two tests swap the platform's time source for a local one
 * that ticks at each reading, and must put the fixture's own back before that local object ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <orvik/core/EventPath.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/path/PathFind.h>
#include <orvik/path/PathManager.h>
#include <orvik/platform/Platform.h>

#include "world/WorldFixture.h"

namespace {

using ov::Box;
using ov::Cell;
using ov::Object;
using ov::PathManager;
using ov::Vector;

/// An object that notes every path event it receives before handling it as objects do.
class Seeker : public Object {
 public:
  struct Report {
    int result;
    std::vector<Vector> points;
    bool operator==(const Report& other) const { return result == other.result && points == other.points; }
  };

  // Records the event first and then passes it on, because the tests also check what the base
  // handler does with it, such as following the path.
  int eventHandler(const ov::Event* p_e) override {
    if (const auto* p_path = dynamic_cast<const ov::EventPath*>(p_e))
      reports.push_back(Report{p_path->getResult(), p_path->getPath().getPoints()});
    return Object::eventHandler(p_e);
  }

  std::vector<Report> reports;
};

/// Virtual time that moves on by `tick` at every reading, as if each reading came after
/// that much work; with a tick of a millisecond, the budget is always overrun.
class TickingTime : public ov::VirtualTimeSource {
 public:
  explicit TickingTime(int64_t tick) : tick(tick) {}

  int64_t nowMicroseconds() override {
    advance(tick);
    return VirtualTimeSource::nowMicroseconds();
  }

 private:
  int64_t tick;
};

class PathManagerTest : public ovtest::WorldTest {
 protected:
  // Leaves the solidness at its default, which the tests rely on to block the way.
  Object* wall(Vector at) {
    auto* p_o = new Object;
    p_o->setPosition(at);
    return p_o;
  }

  Seeker* seeker(Vector at) {
    auto* p_seeker = new Seeker;
    p_seeker->setPosition(at);
    return p_seeker;
  }

  PathManager& path_manager = PathManager::getInstance();
};

TEST_F(PathManagerTest, StartsOnceWithATenthOfTheFrameTime) {
  EXPECT_TRUE(path_manager.isStarted());
  EXPECT_EQ(path_manager.getMinCycleTime(), 3);
  markLog();
  // A second start is no error: it returns 0, logs a message and leaves the cycle time alone.
  EXPECT_EQ(path_manager.startUp(), 0);
  EXPECT_EQ(newMessages(), std::vector<std::string>{"PathManager::startup(): already started."});
  EXPECT_EQ(path_manager.getMinCycleTime(), 3);
}

TEST_F(PathManagerTest, SearchesGetTheLargerOfTheBudgetAndATenthOfTheFrameTime) {
  world.setBoundary(Box(Vector(0, 0), 200, 200));
  ov::LogManager::getInstance().setLogLevel(5);
  struct Case {
    int budget;
    int limit;
  };
  // Budgets of 0 and -5 fall back to the 3 of getMinCycleTime(), while 10 is larger and wins.
  for (Case c : {Case{0, 3}, Case{-5, 3}, Case{10, 10}}) {
    Seeker* p_far = seeker(Vector(0, 0));
    ASSERT_EQ(p_far->findPath(Vector(199, 199)), 0);
    TickingTime ticking(1000);
    ov::platform::setTimeSource(&ticking);
    markLog();
    int64_t before = ticking.nowMicroseconds();
    path_manager.cycle(c.budget);
    int64_t spent = ticking.nowMicroseconds() - before;
    ov::platform::setTimeSource(&time);

    EXPECT_GE(spent, c.limit * 1000) << c.budget;
    // One reading costs a millisecond, the closing one included, so for a limit of 3 the span must
    // lie between 3000 and 7000 microseconds; the spare 4 milliseconds allow for readings around
    // the searching itself.
    EXPECT_LE(spent, (c.limit + 4) * 1000) << c.budget;
    EXPECT_TRUE(p_far->reports.empty()) << "still searching after " << c.budget;
    EXPECT_EQ(newMessages(), std::vector<std::string>{"PathManager::cycle(): cycle time " +
                                                      std::to_string(c.limit) + " exceeded."});
    // Deletes the seeker so that the next case works with its own one only.
    world.markForDelete(p_far);
    world.update();
  }
}

TEST_F(PathManagerTest, AnEndedSearchReachesItsObjectOnceAndIsDropped) {
  world.setBoundary(Box(Vector(0, 0), 5, 5));
  Seeker* p_free = seeker(Vector(0, 0));
  Seeker* p_walled_in = seeker(Vector(4, 0));
  // With the world's edges these three walls shut in the corner cell (4, 0), so that search runs
  // out of cells.
  wall(Vector(3, 0));
  wall(Vector(3, 1));
  wall(Vector(4, 1));
  ASSERT_EQ(p_free->findPath(Vector(4, 4)), 0);
  ASSERT_EQ(p_walled_in->findPath(Vector(0, 4)), 0);
  EXPECT_EQ(p_free->getEventCount(), 0) << "no interest is registered for path events";

  path_manager.cycle(0);
  // The second cycle is there to show that an ended search is not reported again.
  path_manager.cycle(0);

  std::vector<Vector> diagonal{Vector(0, 0), Vector(1, 1), Vector(2, 2), Vector(3, 3), Vector(4, 4)};
  EXPECT_EQ(p_free->reports, (std::vector<Seeker::Report>{{ov::PATH_FOUND, diagonal}}));
  EXPECT_EQ(p_free->getPath().getPoints(), diagonal);
  EXPECT_TRUE(p_free->getFollowPath());
  EXPECT_EQ(p_walled_in->reports, (std::vector<Seeker::Report>{{ov::NO_PATH, {}}}));
  EXPECT_FALSE(p_walled_in->getFollowPath());
}

TEST_F(PathManagerTest, AHandlerThatKeepsThePathEventToItselfHearsOfTheEndOnce) {
  struct Keeper : Object {
    // Path events stop here and never reach Object's handler, so the manager has to drop an ended
    // search without help from it.
    int eventHandler(const ov::Event* p_e) override {
      if (p_e->getType() != ov::PATH_EVENT)
        return 0;
      results.push_back(static_cast<const ov::EventPath*>(p_e)->getResult());
      return 1;
    }
    std::vector<int> results;
  };
  world.setBoundary(Box(Vector(0, 0), 5, 5));
  auto* p_free = new Keeper;
  auto* p_walled_in = new Keeper;
  p_walled_in->setPosition(Vector(4, 0));
  wall(Vector(3, 0));
  wall(Vector(3, 1));
  wall(Vector(4, 1));
  ASSERT_EQ(p_free->findPath(Vector(4, 4)), 0);
  ASSERT_EQ(p_walled_in->findPath(Vector(0, 4)), 0);

  // Readings a tenth of a millisecond apart: each cycle makes many passes over the searches.
  TickingTime ticking(100);
  ov::platform::setTimeSource(&ticking);
  for (int i = 0; i < 3; i++)
    path_manager.cycle(0);
  ov::platform::setTimeSource(&time);
  ASSERT_EQ(p_free->results, std::vector<int>{ov::PATH_FOUND});
  ASSERT_EQ(p_walled_in->results, std::vector<int>{ov::NO_PATH});

  // Under virtual time that stands still while nothing sleeps, the game loop goes on.
  ASSERT_EQ(p_free->findPath(Vector(2, 4)), 0);
  struct Stop : Object {
    Stop() { registerInterest(ov::STEP_EVENT); }
    int eventHandler(const ov::Event* p_e) override {
      // Stops the loop at step 2, by which time the new search has to be reported, and just once.
      if (p_e->getType() == ov::STEP_EVENT && static_cast<const ov::EventStep*>(p_e)->getStepCount() == 2)
        ov::GameManager::getInstance().setGameOver();
      return 1;
    }
  };
  new Stop;
  ov::GameManager::getInstance().run();
  EXPECT_EQ(p_free->results, (std::vector<int>{ov::PATH_FOUND, ov::PATH_FOUND}));
}

TEST_F(PathManagerTest, AddsAndRemovesSearchesByTheRules) {
  world.setBoundary(Box(Vector(0, 0), 5, 5));
  auto* p_o = new Object;
  // These searches live on the stack, so the one that is added has to be removed before the test
  // ends.
  ov::PathFind search(p_o, Cell{1, 1}, Cell{2, 2});
  ov::PathFind unlisted(p_o, Cell{1, 1}, Cell{2, 2});
  ov::PathFind orphan(nullptr, Cell{1, 1}, Cell{2, 2});
  markLog();
  EXPECT_EQ(path_manager.addSearch(nullptr), -1);
  EXPECT_EQ(path_manager.addSearch(&orphan), -1);
  EXPECT_EQ(path_manager.addSearch(&search), 0);
  EXPECT_EQ(path_manager.addSearch(&search), -1);
  EXPECT_EQ(newMessages(), (std::vector<std::string>{
                               "PathManager::addSearch(): Error! No search or no searching object.",
                               "PathManager::addSearch(): Error! No search or no searching object.",
                               "PathManager::addSearch(): Error! Search already added.",
                           }));
  EXPECT_EQ(path_manager.removeSearch(nullptr), -1);
  // Same object and cells as the listed search, yet not found: a search is matched by identity,
  // not by its contents.
  EXPECT_EQ(path_manager.removeSearch(&unlisted), -1);
  EXPECT_EQ(path_manager.removeSearch(&search), 0);
  EXPECT_EQ(path_manager.removeSearch(&search), -1);
}

TEST_F(PathManagerTest, AnObjectWalksThePathItFoundAroundAWall) {
  world.setBoundary(Box(Vector(0, 0), 8, 6));
  for (int y = 0; y < 4; y++)
    wall(Vector(3, static_cast<float>(y)));
  // Soft, so that a diagonal step past the end of the wall does not stop it.
  Seeker* p_walker = seeker(Vector(1, 1));
  p_walker->setSolidness(ov::Solidness::SOFT);
  p_walker->setSpeed(1);
  ASSERT_EQ(p_walker->findPath(Vector(5, 1)), 0);

  struct Watcher : Object {
    Watcher(Object* p_walker) : p_walker(p_walker) {
      // A SPECTRAL watcher does not stand in the walker's way.
      setSolidness(ov::Solidness::SPECTRAL);
      registerInterest(ov::STEP_EVENT);
    }
    int eventHandler(const ov::Event* p_e) override {
      if (p_e->getType() != ov::STEP_EVENT)
        return 0;
      // Notes a position only when it changes, so steps spent waiting or after arrival add nothing
      // and the list can be compared with the path.
      if (visited.empty() || visited.back() != p_walker->getPosition())
        visited.push_back(p_walker->getPosition());
      // The way down to row 4 and back up takes six moves, so 40 steps leave plenty.
      if (static_cast<const ov::EventStep*>(p_e)->getStepCount() == 40)
        ov::GameManager::getInstance().setGameOver();
      return 1;
    }
    Object* p_walker;
    std::vector<Vector> visited;
  };
  auto* p_watcher = new Watcher(p_walker);

  ov::GameManager::getInstance().run();

  ASSERT_EQ(p_walker->reports.size(), 1u);
  ASSERT_EQ(p_walker->reports[0].result, ov::PATH_FOUND);
  std::vector<Vector> path = p_walker->reports[0].points;
  EXPECT_EQ(p_watcher->visited, path) << "one waypoint a step, from the start to the goal";
  EXPECT_EQ(path.back(), Vector(5, 1));
  for (Vector point : path)
    EXPECT_FALSE(point.getX() == 3 && point.getY() < 4) << point.getX() << "," << point.getY();
  // Arriving must also end the following and stop the object, or it would drift on past the goal.
  EXPECT_FALSE(p_walker->getFollowPath());
  EXPECT_EQ(p_walker->getVelocity(), Vector(0, 0));
}

}  // namespace

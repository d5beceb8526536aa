/*
 * Runs the world manager through its step: moving objects, resolving collisions, reporting exits
 * from the boundary, deleting marked objects and moving the view. Most tests place probes, call
 * update() or moveObject() directly and compare the shared journal, whose order shows who was told
 * what and when. Others read positions, the view's corner or the log lines written since the last
 * mark. Tests that loop over cases delete their objects and clear the journal between rounds, so
 * that no round sees the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/core/Event.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/ViewObject.h>
#include <orvik/world/Geometry.h>

#include "world/WorldFixture.h"

namespace {

using ov::Box;
using ov::Vector;
using Names = std::vector<std::string>;

class WorldManagerTest : public ovtest::WorldTest {
 protected:
  /// A probe at (x, 5) moving right one cell per step.
  ovtest::Probe* mover(float x, ov::Solidness solidness = ov::Solidness::HARD) {
    ovtest::Probe* p_o = probe("mover", Vector(x, 5), solidness);
    // The velocity matters to update() only; a test that calls moveObject() names the target
    // itself.
    p_o->setVelocity(Vector(1, 0));
    return p_o;
  }
};

// Two things stop a move: HARD meeting HARD, and a no_soft mover meeting SOFT. Events go out
// whether or not the move succeeds, unless one of the two is SPECTRAL, in which case nothing is
// sent.
TEST_F(WorldManagerTest, CollisionRules) {
  struct Case {
    const char* what;
    ov::Solidness mover;
    ov::Solidness obstacle;
    bool no_soft;
    bool moved;
    Names events;
  };
  // The mover hears first, then the obstacle, and both events name the mover as first object.
  const Names both = {"mover:collision(mover,obstacle)", "obstacle:collision(mover,obstacle)"};
  const Case cases[] = {
      {"HARD onto HARD is stopped", ov::Solidness::HARD, ov::Solidness::HARD, false, false, both},
      {"HARD onto SOFT passes", ov::Solidness::HARD, ov::Solidness::SOFT, false, true, both},
      {"no_soft onto SOFT is stopped", ov::Solidness::HARD, ov::Solidness::SOFT, true, false, both},
      {"SOFT no_soft onto SOFT is stopped", ov::Solidness::SOFT, ov::Solidness::SOFT, true, false, both},
      {"SOFT no_soft onto HARD passes", ov::Solidness::SOFT, ov::Solidness::HARD, true, true, both},
      {"SOFT onto HARD passes", ov::Solidness::SOFT, ov::Solidness::HARD, false, true, both},
      {"SOFT onto SOFT passes", ov::Solidness::SOFT, ov::Solidness::SOFT, false, true, both},
      {"HARD onto SPECTRAL passes unseen", ov::Solidness::HARD, ov::Solidness::SPECTRAL, false, true, {}},
      {"SPECTRAL onto HARD passes unseen", ov::Solidness::SPECTRAL, ov::Solidness::HARD, true, true, {}},
  };
  for (const Case& c : cases) {
    ovtest::Probe* p_mover = mover(4, c.mover);
    p_mover->setNoSoft(c.no_soft);
    ovtest::Probe* p_obstacle = probe("obstacle", Vector(5, 5), c.obstacle);
    // The deletions at the end of the previous round were written to the journal too, so it is
    // emptied before the move under test.
    journal.clear();
    EXPECT_EQ(world.moveObject(p_mover, Vector(5, 5)), c.moved ? 0 : -1) << c.what;
    EXPECT_EQ(p_mover->getPosition(), c.moved ? Vector(5, 5) : Vector(4, 5)) << c.what;
    EXPECT_EQ(p_obstacle->getPosition(), Vector(5, 5)) << c.what;
    EXPECT_EQ(journal, c.events) << c.what;
    // Frees both cells for the next case. The objects are gone only after update(), in which the
    // mover still takes its step.
    world.markForDelete(p_mover);
    world.markForDelete(p_obstacle);
    world.update();
  }
}

TEST_F(WorldManagerTest, EveryColliderGetsItsEventsBeforeTheMoveIsRefused) {
  ovtest::Probe* p_mover = mover(4);
  // At (5, 5) this tall box spans y from 3.5 to 6.49 and so meets all three probes at x = 5. At
  // the start, x = 4, it touches none of them.
  p_mover->setBox(Box(Vector(-0.5f, -1.5f), 0.99f, 2.99f));
  probe("hard", Vector(5, 4));
  probe("soft", Vector(5, 5), ov::Solidness::SOFT);
  probe("ghost", Vector(5, 6), ov::Solidness::SPECTRAL);
  EXPECT_EQ(world.moveObject(p_mover, Vector(5, 5)), -1);
  // The HARD probe alone settles that the move fails, yet the SOFT one behind it still gets its
  // events. The ghost appears neither here nor in getCollisions().
  EXPECT_EQ(journal, (Names{"mover:collision(mover,hard)", "hard:collision(mover,hard)",
                            "mover:collision(mover,soft)", "soft:collision(mover,soft)"}));
  EXPECT_EQ(ovtest::names(world.getCollisions(p_mover, Vector(5, 5))), (Names{"hard", "soft"}));
}

// The first step goes from 3 to 4 freely. The next two both try for 5, where the wall is, and each
// sends its pair of events again.
TEST_F(WorldManagerTest, UpdateMovesByVelocityAndRetriesARefusedMove) {
  ovtest::Probe* p_mover = mover(3);
  probe("wall", Vector(5, 5));
  world.update();
  EXPECT_EQ(p_mover->getPosition(), Vector(4, 5));
  EXPECT_TRUE(journal.empty());
  world.update();
  world.update();
  EXPECT_EQ(p_mover->getPosition(), Vector(4, 5));
  EXPECT_EQ(p_mover->getVelocity(), Vector(1, 0)) << "a refused move keeps the velocity";
  EXPECT_EQ(journal, (Names{"mover:collision(mover,wall)", "wall:collision(mover,wall)",
                            "mover:collision(mover,wall)", "wall:collision(mover,wall)"}));
}

TEST_F(WorldManagerTest, ObjectsAtRestAreNotMoved) {
  // Two HARD probes in one cell: collisions are looked for when an object moves, not for objects
  // that already overlap.
  ovtest::Probe* p_a = probe("a", Vector(5, 5));
  ovtest::Probe* p_b = probe("b", Vector(5, 5));
  world.update();
  EXPECT_TRUE(journal.empty()) << "overlapping objects at rest collide with nothing";
  EXPECT_EQ(p_a->getPosition(), p_b->getPosition());
}

// A HARD mover that avoids collisions slides along a HARD obstacle instead of stopping.
TEST_F(WorldManagerTest, AvoidanceSlidesAlongTheObstacle) {
  struct Case {
    const char* what;
    Vector start;
    Vector direction;
    Vector wall;
    Vector end;
  };
  Vector diagonal(1, 1);
  // Normalized, each part is about 0.707, so that with speed 1 the step has length 1 as in the
  // other cases.
  diagonal.normalize();
  // In the first case the step would lead to (10.6, 9.8), into the wall at (10.6, 10). The slide
  // drops the vertical part and spends the full speed of 1 sideways, ending at (11, 9) and not at
  // (10.6, 9). The corner case flips the sign of x instead and ends near (8.29, 9.71).
  const Case cases[] = {
      {"onto a wall from above keeps the horizontal motion", Vector(10, 9), Vector(0.6f, 0.8f),
       Vector(10.6f, 10), Vector(11, 9)},
      {"onto a wall from the left keeps the vertical motion", Vector(9, 10), Vector(0.8f, 0.6f),
       Vector(10, 10.6f), Vector(9, 11)},
      {"onto a corner reverses the horizontal motion", Vector(9, 9), diagonal, Vector(10.1f, 10.1f),
       Vector(9 - diagonal.getX(), 9 + diagonal.getY())},
  };
  for (const Case& c : cases) {
    ovtest::Probe* p_mover = probe("mover", c.start);
    p_mover->setDirection(c.direction);
    p_mover->setSpeed(1);
    p_mover->setAvoidCollisions();
    ovtest::Probe* p_wall = probe("wall", c.wall);
    journal.clear();
    world.update();
    // Compared with a tolerance, because the end position is the result of float arithmetic.
    EXPECT_NEAR(p_mover->getPosition().getX(), c.end.getX(), 1e-5) << c.what;
    EXPECT_NEAR(p_mover->getPosition().getY(), c.end.getY(), 1e-5) << c.what;
    EXPECT_EQ(p_mover->getDirection(), c.direction) << c.what << ": only this step's move slides";
    EXPECT_EQ(journal, Names{}) << c.what << ": the slide touches nothing";
    world.markForDelete(p_mover);
    world.markForDelete(p_wall);
    world.update();
  }
}

// The setup of the first sliding case with a post at (11, 9), exactly where that slide would end.
// With the detour blocked as well, the mover stays where it is.
TEST_F(WorldManagerTest, AvoidanceIntoASecondHardObjectIsADoubleCollision) {
  ov::LogManager::getInstance().setLogLevel(5);
  ovtest::Probe* p_mover = probe("mover", Vector(10, 9));
  p_mover->setDirection(Vector(0.6f, 0.8f));
  p_mover->setSpeed(1);
  p_mover->setAvoidCollisions();
  probe("wall", Vector(10.6f, 10));
  probe("post", Vector(11, 9));
  // Set after the probes and the log level, so that only lines from the move itself are compared.
  markLog();
  EXPECT_EQ(world.moveObject(p_mover, p_mover->predictPosition()), -1);
  EXPECT_EQ(p_mover->getPosition(), Vector(10, 9));
  EXPECT_EQ(journal, Names{}) << "nobody hears of a move given up";
  EXPECT_EQ(newMessages(),
            Names{"WorldManager::moveObject(): Double collision. Object (avoid obstacles) cannot move."});
}

// SOFT does not count as an obstacle to avoid: the mover goes straight on to (10, 10) and both
// sides get their events.
TEST_F(WorldManagerTest, AvoidanceIgnoresSoftObstacles) {
  ovtest::Probe* p_mover = probe("mover", Vector(10, 9));
  p_mover->setVelocity(Vector(0, 1));
  p_mover->setAvoidCollisions();
  probe("soft", Vector(10, 10), ov::Solidness::SOFT);
  world.update();
  EXPECT_EQ(p_mover->getPosition(), Vector(10, 10));
  EXPECT_EQ(journal, (Names{"mover:collision(mover,soft)", "soft:collision(mover,soft)"}));
}

TEST_F(WorldManagerTest, OutEventOncePerExit) {
  // At x = 10 the probe's box starts at 9.5 and still overlaps the boundary. At 11 it starts at
  // 10.5 and is wholly outside, which is the step that sends the event.
  world.setBoundary(Box(Vector(0, 0), 10, 10));
  ovtest::Probe* p_o = probe("o", Vector(8, 5), ov::Solidness::SPECTRAL);
  p_o->setVelocity(Vector(1, 0));
  Names seen;
  for (int step = 0; step < 6; step++) {
    world.update();
    seen.push_back(std::to_string(static_cast<int>(p_o->getPosition().getX())) +
                   (journal.empty() ? "" : " " + journal.back()));
    // Emptied after each step, so an entry in seen belongs to the step it is listed with.
    journal.clear();
  }
  // Four steps left lead from 14 back to 10, inside again, and four steps right out to 14. Coming
  // back in sends nothing but makes the next exit count.
  p_o->setVelocity(Vector(-1, 0));
  for (int step = 0; step < 4; step++)
    world.update();
  p_o->setVelocity(Vector(1, 0));
  for (int step = 0; step < 4; step++)
    world.update();
  EXPECT_EQ(seen, (Names{"9", "10", "11 o:ov-out", "12", "13", "14"}));
  EXPECT_EQ(journal, Names{"o:ov-out"}) << "back in and out again";
}

// Deletion follows the order of marking, not of creation, and a second mark for the same object
// adds nothing.
TEST_F(WorldManagerTest, MarkedObjectsLiveOutTheStepAndAreDeletedOnce) {
  ovtest::Probe* p_early = probe("early", Vector(5, 5));
  ovtest::Probe* p_late = probe("late", Vector(20, 5));
  p_late->setVelocity(Vector(1, 0));
  world.markForDelete(p_late);
  world.markForDelete(p_late);
  world.markForDelete(p_early);
  world.update();
  EXPECT_EQ(journal, (Names{"late:deleted", "early:deleted"}));
  EXPECT_TRUE(world.getAllObjects(true).isEmpty());
  // A further step finds the marks used up and writes nothing more.
  world.update();
  EXPECT_EQ(journal.size(), 2u);
}

/// Marks its victim for deletion when it hears of a collision, or when it is deleted.
class Marker : public ovtest::Probe {
 public:
  Marker(std::vector<std::string>* journal, Vector position, bool on_deletion)
      : Probe(journal, "marker", position, ov::Solidness::HARD), on_deletion(on_deletion) {}

  // Runs before the base destructor, so the victim is marked before "marker:deleted" reaches the
  // journal.
  ~Marker() override {
    if (on_deletion)
      ov::WorldManager::getInstance().markForDelete(p_victim);
  }

  // Reacts to whatever event arrives, without looking at its type. Repeated marks do no harm, as
  // an object marked twice is deleted once.
  int eventHandler(const ov::Event* p_e) override {
    if (!on_deletion)
      ov::WorldManager::getInstance().markForDelete(p_victim);
    return Probe::eventHandler(p_e);
  }

  // Not owned. It has to be set before the first event or the deletion, whichever does the
  // marking.
  Object* p_victim = nullptr;

 private:
  // True marks the victim in the destructor, false in the event handler.
  bool on_deletion;
};

// The marker was created first and moves first, so its collision marks the victim before the
// victim's own turn. The victim still runs into the floor, and its deletion comes after all
// movement.
TEST_F(WorldManagerTest, AnObjectMarkedEarlierInTheStepStillMovesInIt) {
  auto* p_marker = new Marker(&journal, Vector(5, 5), false);
  p_marker->setVelocity(Vector(1, 0));
  probe("wall", Vector(6, 5));
  ovtest::Probe* p_victim = probe("victim", Vector(10, 10));
  p_victim->setVelocity(Vector(0, 1));
  probe("floor", Vector(10, 11));
  p_marker->p_victim = p_victim;
  world.update();
  EXPECT_EQ(journal,
            (Names{"marker:collision(marker,wall)", "wall:collision(marker,wall)",
                   "victim:collision(victim,floor)", "floor:collision(victim,floor)", "victim:deleted"}));
  EXPECT_EQ(ovtest::names(world.getAllObjects()), (Names{"marker", "wall", "floor"}));
}

// The victim is added to the deletions while update() is working through them. It has to go in
// that same call, not one step later.
TEST_F(WorldManagerTest, ObjectsMarkedByADestructorGoInTheSameWalk) {
  auto* p_marker = new Marker(&journal, Vector(5, 5), true);
  p_marker->p_victim = probe("victim");
  world.markForDelete(p_marker);
  world.update();
  EXPECT_EQ(journal, (Names{"marker:deleted", "victim:deleted"}));
  EXPECT_TRUE(world.getAllObjects(true).isEmpty());
}

TEST_F(WorldManagerTest, AMarkedObjectDeletedDirectlyIsNotDeletedAgain) {
  ovtest::Probe* p_o = probe("o");
  world.markForDelete(p_o);
  // Deleting the object by hand has to take its mark away too; otherwise update() would delete it
  // a second time through a dangling pointer.
  delete p_o;
  world.update();
  EXPECT_EQ(journal, Names{"o:deleted"});
}

TEST_F(WorldManagerTest, MarkingNoObjectFailsWithItsLine) {
  markLog();
  EXPECT_EQ(world.markForDelete(nullptr), -1);
  // "(nil)" is how glibc prints a null pointer with "%p".
  EXPECT_EQ(newMessages(),
            Names{"WorldManager::markForDelete(): Error! unable to add Object (nil) to deletions list"});
}

TEST_F(WorldManagerTest, ShutDownDeletesActiveAndInactiveObjects) {
  probe("a");
  probe("b")->setActive(false);
  probe("c");
  EXPECT_EQ(ovtest::names(world.getAllObjects()), (Names{"a", "c"}));
  // With true, the inactive objects follow the active ones, which puts "b" last although it was
  // created before "c". Shutdown deletes in the same order.
  EXPECT_EQ(ovtest::names(world.getAllObjects(true)), (Names{"a", "c", "b"}));
  ov::LogManager::getInstance().setLogLevel(5);
  markLog();
  world.shutDown();
  EXPECT_EQ(journal, (Names{"a:deleted", "c:deleted", "b:deleted"}));
  EXPECT_EQ(newMessages(), Names{"WorldManager::shutDown(): Successfully stopped."});
}

/// A view object that notes when it is drawn.
class Label : public ov::ViewObject {
 public:
  // The journal belongs to the test and has to outlive the label, as it does for probes.
  explicit Label(std::vector<std::string>* journal) : journal(journal) {}

  int draw() override {
    journal->push_back("label:draw");
    return 0;
  }

 private:
  std::vector<std::string>* journal;
};

// The view covers x from 10 to 30 and y from 0 to 10. A box that reaches in is enough: at 9.6 it
// ends at 10.09 and is drawn, at 9 it ends at 9.49 and is not. At y = 10.6 the box starts at 10.1,
// already below the view.
TEST_F(WorldManagerTest, DrawsVisibleObjectsInTheViewByAltitudeThenInsertion) {
  world.setView(Box(Vector(10, 0), 20, 10));
  (new Label(&journal))->setPosition(Vector(2, 1));
  probe("top", Vector(15, 5))->setAltitude(4);
  probe("first", Vector(12, 5));
  probe("ground", Vector(20, 5))->setAltitude(0);
  probe("second", Vector(25, 5));
  probe("hidden", Vector(25, 6))->setVisible(false);
  probe("left of view", Vector(9, 5));
  probe("edge of view", Vector(9.6f, 5));
  probe("below view", Vector(15, 10.6f));
  world.draw();
  // The label was created first but follows the probes at altitude 2, so it lies higher than they
  // do.
  EXPECT_EQ(journal, (Names{"ground:draw", "first:draw", "second:draw", "edge of view:draw", "label:draw",
                            "top:draw"}))
      << "the label's box lies left of the view, yet it is drawn";
}

// The corner is the centre minus half the view, 40 and 12, kept within the boundary. For centre
// (190, 12) that gives 150, cut to 200 - 80 = 120. For (10, 59) it gives (-30, 47), which becomes
// (0, 36).
TEST_F(WorldManagerTest, ViewPositionIsClampedToTheBoundary) {
  struct Case {
    Box boundary;
    Vector centre;
    Vector corner;
  };
  const Case cases[] = {
      {Box(Vector(0, 0), 80, 24), Vector(60, 20), Vector(0, 0)},
      {Box(Vector(0, 0), 80, 24), Vector(-5, -5), Vector(0, 0)},
      {Box(Vector(0, 0), 200, 24), Vector(150, 12), Vector(110, 0)},
      {Box(Vector(0, 0), 200, 24), Vector(190, 12), Vector(120, 0)},
      {Box(Vector(0, 0), 200, 60), Vector(100, 30), Vector(60, 18)},
      {Box(Vector(0, 0), 200, 60), Vector(10, 59), Vector(0, 36)},
  };
  for (const Case& c : cases) {
    world.setBoundary(c.boundary);
    // Starts each case from the same view, so that no corner is carried over.
    world.setView(Box(Vector(0, 0), 80, 24));
    world.setViewPosition(c.centre);
    EXPECT_EQ(world.getView(), Box(c.corner, 80, 24));
  }
}

TEST_F(WorldManagerTest, FollowedObjectStaysInTheSlackRegion) {
  world.setBoundary(Box(Vector(0, 0), 200, 60));
  world.setView(Box(Vector(0, 0), 80, 24));
  world.setViewSlack(Vector(0.5f, 0.5f));
  ovtest::Probe* p_hero = probe("hero", Vector(40, 12), ov::Solidness::SPECTRAL);
  world.setViewFollowing(p_hero);
  EXPECT_EQ(world.getView().getCorner(), Vector(0, 0)) << "already inside the region 20..60 x 6..18";
  // The direction is not normalized, so each step adds the full (10, 4).
  p_hero->setDirection(Vector(10, 4));
  p_hero->setSpeed(1);
  std::vector<Vector> corners;
  for (int step = 0; step < 3; step++) {
    world.update();
    corners.push_back(world.getView().getCorner());
  }
  // The hero goes to (50, 16), (60, 20) and (70, 24). The first is inside the region. The second
  // is on its right edge and 2 below it, so the view moves down by 2. The third is 10 too far
  // right and 4 too low, which gives (10, 6).
  EXPECT_EQ(corners, (std::vector<Vector>{Vector(0, 0), Vector(0, 2), Vector(10, 6)}));

  world.setViewSlack(Vector(0, 0));
  p_hero->setVelocity(Vector(1, 0));
  world.update();
  // The hero is now at (71, 24), and 71 - 40 = 31, 24 - 12 = 12.
  EXPECT_EQ(world.getView().getCorner(), Vector(31, 12)) << "no slack keeps the object centred";
}

TEST_F(WorldManagerTest, DeletingTheFollowedObjectStopsFollowing) {
  ovtest::Probe* p_hero = probe("hero", Vector(40, 12));
  world.setViewFollowing(p_hero);
  world.markForDelete(p_hero);
  world.update();
  // The world must not keep a pointer to the deleted object, since later steps would read the
  // hero's position through it.
  EXPECT_EQ(world.getViewFollowing(), nullptr);
}

// Three calls but two warnings: (0, 1) passes because both ends belong to the range. The last
// value is stored despite its warning.
TEST_F(WorldManagerTest, SlackOutsideTheUnitRangeWarnsButIsKept) {
  world.setViewSlack(Vector(1.5f, 0.5f));
  world.setViewSlack(Vector(0, 1));
  world.setViewSlack(Vector(0.5f, -0.1f));
  EXPECT_EQ(world.getViewSlack(), Vector(0.5f, -0.1f));
  EXPECT_EQ(newMessages(),
            (Names{"WorldManager::setViewSlack(): Warning! view slack units out of range [0-1]",
                   "WorldManager::setViewSlack(): Warning! view slack units out of range [0-1]"}));
}

TEST_F(WorldManagerTest, EventTypesHandledElsewhereAreRefused) {
  // Each refused type writes one line and the accepted ones none, hence five lines. The wording
  // differs for ov-out and ov-collision, which the world sends by itself.
  for (const char* type : {"ov-keyboard", "ov-mouse", "ov-step", "ov-out", "ov-collision"})
    EXPECT_FALSE(world.isValid(type)) << type;
  for (const char* type : {"ov-view", "ov-path", "damage"})
    EXPECT_TRUE(world.isValid(type)) << type;
  EXPECT_EQ(newMessages(), (Names{
                               "WorldManager::isValid(): WorldManager does not handle ov-keyboard",
                               "WorldManager::isValid(): WorldManager does not handle ov-mouse",
                               "WorldManager::isValid(): WorldManager does not handle ov-step",
                               "WorldManager::isValid(): Event ov-out handled automatically.",
                               "WorldManager::isValid(): Event ov-collision handled automatically.",
                           }));
}

TEST_F(WorldManagerTest, StartingTwiceOnlyComplains) {
  ovtest::Probe* p_o = probe("o");
  // A second start counts as success and resets nothing: the probe is still listed and the
  // boundary is still 80 by 24.
  EXPECT_EQ(world.startUp(), 0);
  EXPECT_EQ(newMessages(), Names{"WorldManager::startup(): already started."});
  EXPECT_EQ(ovtest::names(world.getAllObjects()), Names{"o"});
  EXPECT_EQ(world.getBoundary(), Box(Vector(0, 0), 80, 24));
  (void)p_o;
}

}  // namespace

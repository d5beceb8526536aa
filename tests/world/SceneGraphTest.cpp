/*
 * Checks which lists the scene graph files an object under as its active state, solidness,
 * visibility, altitude, type and box change, and what it logs when an update fails. The tests
 * create probes through the world fixture, change them with their own setters and compare a
 * snapshot of the lists, taken as probe names, with the expected one. List order counts in these
 * comparisons, so they also show that an object filed again goes to the end. Further tests cover
 * the log of solid changes and the number of type lists. The last group calls a second graph that
 * was not given the object, so its removals fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <orvik/core/GameManager.h>
#include <orvik/world/SceneGraph.h>

#include "world/WorldFixture.h"

namespace {

using ov::Vector;
using Names = std::vector<std::string>;

/// The scene graph's lists, by the names of the probes in them.
struct Lists {
  Names active;
  Names inactive;
  Names solid;
  // Indexed by altitude; the highest altitude is itself valid, hence one slot more than
  // MAX_ALTITUDE.
  Names visible[ov::MAX_ALTITUDE + 1];

  // Compares the vectors element by element, so the same names in a different order make two
  // snapshots unequal.
  bool operator==(const Lists& other) const {
    for (int altitude = 0; altitude <= ov::MAX_ALTITUDE; altitude++)
      if (visible[altitude] != other.visible[altitude])
        return false;
    return active == other.active && inactive == other.inactive && solid == other.solid;
  }
};

// GoogleTest prints both sides of a failed EXPECT_EQ with this operator, which it finds because it
// stands in the same namespace as Lists.
std::ostream& operator<<(std::ostream& out, const Lists& lists) {
  auto show = [&out](const char* label, const Names& names) {
    out << label << "[";
    for (const std::string& name : names)
      out << name << " ";
    out << "] ";
  };
  show("active", lists.active);
  show("inactive", lists.inactive);
  show("solid", lists.solid);
  for (int altitude = 0; altitude <= ov::MAX_ALTITUDE; altitude++)
    show(("visible" + std::to_string(altitude)).c_str(), lists.visible[altitude]);
  return out;
}

class SceneGraphTest : public ovtest::WorldTest {
 protected:
  Lists lists() const {
    Lists result{ovtest::names(scene_graph.activeObjects()),
                 ovtest::names(scene_graph.inactiveObjects()),
                 ovtest::names(scene_graph.solidObjects()),
                 {}};
    // The altitudes stay within 0 to MAX_ALTITUDE, as asking for one outside writes a warning that
    // would turn up in a later newMessages() check.
    for (int altitude = 0; altitude <= ov::MAX_ALTITUDE; altitude++)
      result.visible[altitude] = ovtest::names(scene_graph.visibleObjects(altitude));
    return result;
  }

  Names ofType(const std::string& type) const { return ovtest::names(scene_graph.objectsOfType(type)); }
};

// A probe starts active, visible and at altitude 2. The spectral one is missing from the solid
// list alone, and the invisible soft one from the visible lists alone.
TEST_F(SceneGraphTest, NewObjectsAreListedByTheirFlags) {
  probe("hard");
  ovtest::Probe* p_spectral = probe("spectral", Vector(1, 1), ov::Solidness::SPECTRAL);
  ASSERT_EQ(p_spectral->setAltitude(3), 0);
  ovtest::Probe* p_soft = probe("soft", Vector(1, 1), ov::Solidness::SOFT);
  ASSERT_EQ(p_soft->setVisible(false), 0);
  Lists expected{{"hard", "spectral", "soft"}, {}, {"hard", "soft"}, {}};
  expected.visible[2] = {"hard"};
  expected.visible[3] = {"spectral"};
  EXPECT_EQ(lists(), expected);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces. Probes without a setType() call are listed under "(Undefined)".
  EXPECT_EQ(ofType("(Undefined)"), (Names{"hard", "spectral", "soft"}));
}

TEST_F(SceneGraphTest, InactiveObjectsAreOnlyInTheInactiveList) {
  ovtest::Probe* p_a = probe("a");
  probe("b", Vector(1, 1), ov::Solidness::SPECTRAL);
  p_a->setType("Knight");
  ASSERT_EQ(p_a->setActive(false), 0);
  Lists expected{{"b"}, {"a"}, {}, {}};
  expected.visible[2] = {"b"};
  EXPECT_EQ(lists(), expected);
  // The type list holds active objects only, so "a" is gone from it although its type is still
  // Knight.
  EXPECT_EQ(ofType("Knight"), Names{});

  // Changes while inactive touch no list and are applied on activation.
  ASSERT_EQ(p_a->setAltitude(4), 0);
  ASSERT_EQ(p_a->setSolidness(ov::Solidness::SOFT), 0);
  ASSERT_EQ(p_a->setVisible(false), 0);
  ASSERT_EQ(p_a->setVisible(true), 0);
  EXPECT_EQ(lists(), expected);

  ASSERT_EQ(p_a->setActive(true), 0);
  // Activation files "a" by the state it has by now: behind "b" in the active list, solid as SOFT,
  // and visible at altitude 4 instead of 2.
  expected = Lists{{"b", "a"}, {}, {"a"}, {}};
  expected.visible[2] = {"b"};
  expected.visible[4] = {"a"};
  EXPECT_EQ(lists(), expected);
  EXPECT_EQ(ofType("Knight"), Names{"a"});
  EXPECT_EQ(newMessages(), Names{});
}

TEST_F(SceneGraphTest, SettersMoveObjectsBetweenLists) {
  ovtest::Probe* p_a = probe("a");
  ovtest::Probe* p_b = probe("b");

  ASSERT_EQ(p_a->setAltitude(0), 0);
  // Moving "a" to altitude 0 touches the visible lists only; the active and solid lists keep their
  // order.
  Lists expected{{"a", "b"}, {}, {"a", "b"}, {}};
  expected.visible[0] = {"a"};
  expected.visible[2] = {"b"};
  EXPECT_EQ(lists(), expected);

  ASSERT_EQ(p_b->setVisible(false), 0);
  ASSERT_EQ(p_b->setAltitude(1), 0) << "an invisible object only changes altitude";
  // Hiding "b" empties altitude 2, and the change to altitude 1 adds it nowhere. It appears there
  // only once it is visible again.
  expected.visible[2] = {};
  EXPECT_EQ(lists(), expected);
  ASSERT_EQ(p_b->setVisible(true), 0);
  expected.visible[1] = {"b"};
  EXPECT_EQ(lists(), expected);

  ASSERT_EQ(p_a->setSolidness(ov::Solidness::SOFT), 0);
  EXPECT_EQ(lists(), expected) << "HARD to SOFT stays solid";
  // Leaving the solid list and coming back costs "a" its place: the order was a, b and becomes b,
  // a. The change from HARD to SOFT before it kept the place.
  ASSERT_EQ(p_a->setSolidness(ov::Solidness::SPECTRAL), 0);
  expected.solid = {"b"};
  EXPECT_EQ(lists(), expected);
  ASSERT_EQ(p_a->setSolidness(ov::Solidness::HARD), 0);
  expected.solid = {"b", "a"};
  EXPECT_EQ(lists(), expected);

  p_b->setType("Ghost");
  EXPECT_EQ(ofType("(Undefined)"), Names{"a"});
  EXPECT_EQ(ofType("Ghost"), Names{"b"});
  EXPECT_EQ(newMessages(), Names{});
}

TEST_F(SceneGraphTest, ChangingTheBoxReListsTheObjectAtTheEnd) {
  ovtest::Probe* p_a = probe("a");
  probe("b");
  p_a->setBox(ov::Box(Vector(-1, -1), 2, 2));
  // A new box takes "a" out and files it again, so it now follows "b" in the active, solid and
  // visible lists alike.
  Lists expected{{"b", "a"}, {}, {"b", "a"}, {}};
  expected.visible[2] = {"b", "a"};
  EXPECT_EQ(lists(), expected);
  p_a->setBox(ov::Box(Vector(-1, -1), 2, 2));
  EXPECT_EQ(lists(), expected) << "an equal box changes nothing";
}

// solidVersion() counts changes to solid objects, and solidChangesSince() hands out the boxes
// where they happened after a given version. It returns false once the version lies further back
// than the kept changes reach.
TEST_F(SceneGraphTest, KeepsWhereTheSolidObjectsChanged) {
  using Boxes = std::vector<ov::Box>;
  // The world box of a probe with its default box at (x, y): cell(1, 1) has its corner at (0.5,
  // 0.5) and sides of 0.99.
  auto cell = [](float x, float y) { return ov::Box(Vector(x - 0.5f, y - 0.5f), 0.99f, 0.99f); };
  ovtest::Probe* p_a = probe("a", Vector(1, 1));
  ovtest::Probe* p_b = probe("b", Vector(8, 1));
  ovtest::Probe* p_ghost = probe("ghost", Vector(5, 5), ov::Solidness::SPECTRAL);
  // Read after the probes are created, so that their insertion is not among the changes looked at.
  uint64_t before = scene_graph.solidVersion();

  p_ghost->setPosition(Vector(6, 6));
  Boxes none;
  ASSERT_TRUE(scene_graph.solidChangesSince(before, none));
  EXPECT_EQ(none, Boxes{}) << "nothing solid changed";
  EXPECT_EQ(scene_graph.solidVersion(), before);

  // A move records both the old and the new place, cell(1, 1) and cell(3, 1). The steps below add
  // cell(8, 1) for "b", cell(6, 6) for the ghost turning solid and later inactive, and the new box
  // of "a", which at position (3, 1) has its corner at (3, 1).
  p_a->setPosition(Vector(3, 1));
  p_b->setSolidness(ov::Solidness::SOFT);
  p_ghost->setSolidness(ov::Solidness::HARD);
  p_a->setBox(ov::Box(Vector(0, 0), 2, 1));
  p_ghost->setActive(false);
  Boxes changes;
  ASSERT_TRUE(scene_graph.solidChangesSince(before, changes));
  EXPECT_EQ(changes.size(), scene_graph.solidVersion() - before) << "one box for every change counted";
  // The changes may name a place more than once, so the two loops check that each list contains
  // the other's boxes instead of comparing sizes or order.
  Boxes expected{cell(1, 1), cell(3, 1), cell(8, 1), cell(6, 6), ov::Box(Vector(3, 1), 2, 1)};
  for (const ov::Box& box : expected)
    EXPECT_NE(std::find(changes.begin(), changes.end(), box), changes.end());
  for (const ov::Box& box : changes)
    EXPECT_NE(std::find(expected.begin(), expected.end(), box), expected.end());

  uint64_t recent = scene_graph.solidVersion();
  // Alternating between x = 0 and x = 1 makes each call a real move, which pushes the earlier
  // changes out of the kept ones.
  for (uint64_t i = 0; i < ov::SceneGraph::KEPT_SOLID_CHANGES; i++)
    p_a->setPosition(Vector(static_cast<float>(i % 2), 0));
  // Filled beforehand to show that a refused query leaves the caller's list as it was.
  Boxes forgotten{cell(9, 9)};
  EXPECT_FALSE(scene_graph.solidChangesSince(before, forgotten));
  EXPECT_EQ(forgotten, Boxes{cell(9, 9)});
  Boxes kept;
  // Exactly KEPT_SOLID_CHANGES versions back is the oldest point that can still be answered.
  EXPECT_TRUE(
      scene_graph.solidChangesSince(scene_graph.solidVersion() - ov::SceneGraph::KEPT_SOLID_CHANGES, kept));
  EXPECT_EQ(kept.size(), ov::SceneGraph::KEPT_SOLID_CHANGES);
  EXPECT_FALSE(scene_graph.solidChangesSince(recent, kept)) << "more changes since than are kept";
}

TEST_F(SceneGraphTest, RemovalTakesTheObjectOutOfEveryList) {
  ovtest::Probe* p_a = probe("a");
  ovtest::Probe* p_b = probe("b");
  // One probe is inactive, so removal is tried from the inactive list as well as from the active
  // ones.
  p_b->setActive(false);
  ASSERT_EQ(scene_graph.removeObject(p_a), 0);
  ASSERT_EQ(scene_graph.removeObject(p_b), 0);
  EXPECT_EQ(lists(), Lists{});
  EXPECT_EQ(ofType("(Undefined)"), Names{});
  // removeObject() does not delete. Back in the graph, both probes can be reached again by the
  // world's shutdown, which deletes active and inactive objects.
  ASSERT_EQ(scene_graph.insertObject(p_a), 0);
  ASSERT_EQ(scene_graph.insertObject(p_b), 0);
}

TEST_F(SceneGraphTest, KeepsAListOnlyForTheTypesItsActiveObjectsHave) {
  // Counted before the probes exist, so the checks hold whatever types the graph already lists.
  const int start = scene_graph.typeCount();
  ovtest::Probe* p_a = probe("a");
  ovtest::Probe* p_b = probe("b");
  for (int i = 0; i < 1000; i++) {
    p_a->setType("a" + std::to_string(i));
    p_b->setType("b" + std::to_string(i % 10));
  }
  // The loop goes through 1010 type names and ends at a999 and b9. Just these two lists remain,
  // because a list goes when its last object leaves.
  EXPECT_EQ(scene_graph.typeCount(), start + 2);
  EXPECT_EQ(ofType("a999"), Names{"a"});
  EXPECT_EQ(ofType("a998"), Names{});

  p_b->setType("a999");
  EXPECT_EQ(ofType("a999"), (Names{"a", "b"}));
  // With both probes of type a999 the b9 list is gone. The shared list outlives the deactivation
  // of "a" and goes with that of "b".
  EXPECT_EQ(scene_graph.typeCount(), start + 1);
  p_a->setActive(false);
  EXPECT_EQ(scene_graph.typeCount(), start + 1);
  p_b->setActive(false);
  EXPECT_EQ(scene_graph.typeCount(), start);
  // The type is kept by the object, so activation can create the list anew; deleting the object
  // drops it again.
  p_a->setActive(true);
  EXPECT_EQ(ofType("a999"), Names{"a"});
  world.markForDelete(p_a);
  world.update();
  EXPECT_EQ(scene_graph.typeCount(), start);
}

// The two values lie just outside either end of the range 0 to 4.
TEST_F(SceneGraphTest, VisibleObjectsOutsideTheAltitudesIsEmptyWithAWarning) {
  probe("a");
  EXPECT_TRUE(scene_graph.visibleObjects(5).isEmpty());
  EXPECT_TRUE(scene_graph.visibleObjects(-1).isEmpty());
  EXPECT_EQ(newMessages(), (Names{"SceneGraph::visibleObjects(): Warning! altitude 5 not in [0,4].",
                                  "SceneGraph::visibleObjects(): Warning! altitude -1 not in [0,4]."}));
}

// A scene graph of its own that does not hold the object: every removal from it fails.
class ForeignObjectTest : public SceneGraphTest {
 protected:
  // The base SetUp() has to come first, since it starts the engine and the log. The new mark at
  // the end leaves messages from the setup out of what the tests compare.
  void SetUp() override {
    SceneGraphTest::SetUp();
    p_foreign = probe("f");
    p_foreign->setType("Ghost");
    markLog();
  }

  // Built at run time, because the id and the address differ from run to run.
  std::string removalError() const {
    return "SceneGraph::removeObject(): Error removing Object (id " + std::to_string(p_foreign->getId()) +
           ")! Pointer is " + ovtest::pointerText(p_foreign) + ".";
  }

  // Separate from the world's scene_graph, which is the one that lists p_foreign.
  ov::SceneGraph graph;
  ovtest::Probe* p_foreign = nullptr;
};

// The update calls take the new value as an argument and read the old one from the object, which
// is still active, visible, HARD and at altitude 2. That is why the messages name altitude 2 and
// type Ghost.
TEST_F(ForeignObjectTest, UpdatesReportTheMissingObject) {
  EXPECT_EQ(graph.updateActive(p_foreign, false), -1);
  EXPECT_EQ(graph.removeObject(p_foreign), -1);
  EXPECT_EQ(graph.updateVisible(p_foreign, false), -1);
  EXPECT_EQ(graph.updateAltitude(p_foreign, 3), -1);
  EXPECT_EQ(graph.updateAltitude(p_foreign, 7), -1);
  // A failed removal from the solid list is written to the log, but unlike the other updates this
  // one returns 0.
  EXPECT_EQ(graph.updateSolidness(p_foreign, ov::Solidness::SPECTRAL), 0);
  EXPECT_EQ(graph.updateType(p_foreign, "Knight"), -1);
  EXPECT_EQ(newMessages(),
            (Names{
                "SceneGraph::updateActive(): remove object (Ghost) failed for objects!",
                "SceneGraph::updateActive(): remove visible object (Ghost) failed for visible_objects!",
                "SceneGraph::updateActive(): remove object (Ghost) failed for solid_objects!",
                removalError(),
                "SceneGraph::updateVisible(): unable to remove visible object (Ghost)",
                "SceneGraph::updateAltitude(): remove from old altitude (2) failed!",
                "SceneGraph::updateAltitude(): New altitude 7 not in [0,4]!  No update.",
                "SceneGraph::updateSolidness(): unable to remove solid object (Ghost)",
                "SceneGraph::updateType(): Error! Unable to remove Object (" +
                    std::to_string(p_foreign->getId()) + ") type Ghost",
            }));
}

TEST_F(ForeignObjectTest, ActivationReportsAnObjectMissingFromTheInactiveList) {
  // This goes through the world's graph. The probe is then inactive, while the graph under test
  // has no entry for it in its inactive list.
  ASSERT_EQ(p_foreign->setActive(false), 0);
  markLog();
  EXPECT_EQ(graph.updateActive(p_foreign, true), -1);
  EXPECT_EQ(newMessages(),
            Names{"SceneGraph::updateActive(): remove object (Ghost) failed for inactive_objects!"});
  EXPECT_EQ(ovtest::names(graph.activeObjects()), Names{"f"}) << "nothing is rolled back";
}

TEST_F(ForeignObjectTest, UpdatesStaySilentWhileTheGameIsOver) {
  // With the game over, updateVisible() and updateAltitude() return 0 where they returned -1
  // before, while updateActive() still returns -1, only without its messages.
  ov::GameManager::getInstance().setGameOver(true);
  EXPECT_EQ(graph.updateActive(p_foreign, false), -1);
  EXPECT_EQ(graph.updateVisible(p_foreign, false), 0);
  EXPECT_EQ(graph.updateAltitude(p_foreign, 3), 0) << "the failed removal is ignored";
  EXPECT_EQ(graph.updateSolidness(p_foreign, ov::Solidness::SPECTRAL), 0);
  EXPECT_EQ(graph.removeObject(p_foreign), -1);
  EXPECT_EQ(newMessages(), Names{removalError()}) << "removal errors are always written";
  // The insertion at altitude 3 took place although the removal from altitude 2 had failed.
  EXPECT_EQ(ovtest::names(graph.visibleObjects(3)), Names{"f"});
}

}  // namespace

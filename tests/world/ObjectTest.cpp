/*
 * Checks an object's state together with its place in the world: its defaults, its refusals, its
 * movement along paths, its event registrations and the box it takes from a sprite. Constructing
 * an object lists it in the running world, and several setters pass through the scene graph, so
 * many tests look at both the object and the world's lists. Deletion takes two steps, marking and
 * then a world update. The fixture's log marks and journal show what was reported and which events
 * arrived; markLog is called after setup that could log lines of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/core/Event.h>
#include <orvik/core/EventPath.h>
#include <orvik/core/GameManager.h>
#include <orvik/display/Shape.h>
#include <orvik/input/InputManager.h>
#include <orvik/network/NetworkManager.h>
#include <orvik/path/Path.h>
#include <orvik/resources/Animation.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/world/Geometry.h>

#include "world/WorldFixture.h"

namespace {

using ov::Box;
using ov::Object;
using ov::Vector;

class ObjectTest : public ovtest::WorldTest {
 protected:
  /// Deletes the object through the world, as game code does.
  void deleteNow(Object* p_o) {
    // Marking merely schedules the deletion; the update carries it out, so the pointer must not be
    // followed after this call.
    world.markForDelete(p_o);
    world.update();
  }

  // Hands an event straight to one manager and returns its count of deliveries. The count goes by
  // registration, not by object: an object registered 100 times adds 100.
  int deliver(ov::Manager& manager, const std::string& type) {
    ov::Event event;
    event.setType(type);
    return manager.onEvent(&event);
  }
};

TEST_F(ObjectTest, NewObjectStartsInTheWorldWithItsDefaults) {
  auto* p_o = new Object;
  EXPECT_EQ(p_o->getType(), "(Undefined)");
  EXPECT_EQ(p_o->getPosition(), Vector(1, 1));
  // The box is centred on the position and slightly smaller than a cell, so objects in
  // neighbouring cells do not touch.
  EXPECT_EQ(p_o->getBox(), Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
  EXPECT_EQ(p_o->getSolidness(), ov::Solidness::HARD);
  EXPECT_TRUE(p_o->isSolid());
  EXPECT_EQ(p_o->getAltitude(), 2);
  EXPECT_TRUE(p_o->isActive());
  EXPECT_TRUE(p_o->isVisible());
  EXPECT_EQ(p_o->getVelocity(), Vector(0, 0));
  EXPECT_EQ(p_o->getAcceleration(), Vector(0, 0));
  EXPECT_FALSE(p_o->getNoSoft());
  EXPECT_FALSE(p_o->getAvoidCollisions());
  EXPECT_FALSE(p_o->getFollowPath());
  EXPECT_TRUE(p_o->getPath().isDone());
  EXPECT_EQ(p_o->getEventCount(), 0);
  EXPECT_EQ(p_o->getShape().getType(), ov::ShapeType::UNDEFINED_SHAPE);
  EXPECT_EQ(p_o->getAnimation().getSprite(), nullptr);
  EXPECT_TRUE(p_o->isModified());
  // A new object counts as changed in every attribute, not just in the overall flag.
  for (int attribute = 0; attribute < ov::ATTR_COUNT; attribute++)
    EXPECT_TRUE(p_o->isModified(static_cast<ov::ObjectAttribute>(attribute))) << attribute;
  // The constructor alone has entered the object into the world's list and into the lists by
  // solidness, altitude and type.
  EXPECT_EQ(world.getAllObjects().getCount(), 1);
  EXPECT_EQ(scene_graph.solidObjects().getCount(), 1);
  EXPECT_EQ(scene_graph.visibleObjects(2).getCount(), 1);
  EXPECT_EQ(scene_graph.objectsOfType("(Undefined)").getCount(), 1);
}

TEST_F(ObjectTest, IdsCountUpAndAreNeverReused) {
  auto* p_first = new Object;
  auto* p_second = new Object;
  EXPECT_EQ(p_second->getId(), p_first->getId() + 1);
  int second_id = p_second->getId();
  deleteNow(p_second);
  // The highest id has just been freed, and the next object still gets one above it.
  EXPECT_EQ((new Object)->getId(), second_id + 1);
}

TEST_F(ObjectTest, ObjectMadeWhileTheWorldIsStoppedLivesOutsideIt) {
  world.shutDown();
  // The warning needs log level 2. The mark comes after the shutdown, so that lines logged by the
  // shutdown are not counted.
  ov::LogManager::getInstance().setLogLevel(2);
  markLog();
  auto* p_outside = new Object;
  ov::LogManager::getInstance().setLogLevel(0);
  EXPECT_EQ(newMessages(),
            (std::vector<std::string>{"WorldManager::insertObject(): Warning! Not adding Object " +
                                          std::to_string(p_outside->getId()),
                                      "                              because WorldManager not started."}));
  // Starting the world again does not pick up the object made while it was stopped.
  ASSERT_EQ(world.startUp(), 0);
  p_outside->setVelocity(Vector(1, 0));
  world.update();
  EXPECT_EQ(p_outside->getPosition(), Vector(1, 1)) << "never moved";
  EXPECT_TRUE(world.getAllObjects(true).isEmpty());
  // Built while the object still exists, because its id is needed for a comparison made after the
  // deletion.
  std::string removal_error = "SceneGraph::removeObject(): Error removing Object (id " +
                              std::to_string(p_outside->getId()) + ")! Pointer is " +
                              ovtest::pointerText(p_outside) + ".";
  markLog();
  // A new box re-lists an object by removing it from the scene graph and inserting it again. The
  // removal fails here, so the insertion does not follow, but the object keeps the new box.
  p_outside->setBox(Box(Vector(-1, -1), 2, 2));
  EXPECT_EQ(p_outside->getBox(), Box(Vector(-1, -1), 2, 2));
  EXPECT_TRUE(world.getAllObjects(true).isEmpty()) << "a new box does not bring it into the world";
  deleteNow(p_outside);
  // One error comes from the attempt to re-list the object in setBox and one from its deletion.
  EXPECT_EQ(newMessages(), (std::vector<std::string>{removal_error, removal_error}));
}

TEST_F(ObjectTest, RefusedSettersLogAndKeepTheOldValue) {
  auto* p_o = new Object;
  EXPECT_EQ(p_o->setAltitude(5), -1);
  EXPECT_EQ(p_o->setAltitude(-1), -1);
  EXPECT_EQ(p_o->setSolidness(static_cast<ov::Solidness>(3)), -1);
  // Setting the altitude the object already has is a success and logs nothing.
  EXPECT_EQ(p_o->setAltitude(2), 0);
  EXPECT_EQ(p_o->getAltitude(), 2);
  EXPECT_EQ(p_o->getSolidness(), ov::Solidness::HARD);
  EXPECT_EQ(newMessages(), (std::vector<std::string>{
                               "Object::setAltitude(): Altitude 5 not in range [0,4].  Ignored.",
                               "Object::setAltitude(): Altitude -1 not in range [0,4].  Ignored.",
                               "Object::setSolidness(): Solidness 3 not one of HARD, SOFT or SPECTRAL.",
                           }));
  // Neither the refusals nor the repeated altitude may drop the object from its altitude's list or
  // enter it twice.
  EXPECT_EQ(scene_graph.visibleObjects(2).getCount(), 1);
}

TEST_F(ObjectTest, SceneGraphFailureKeepsTheFlagButTypeIsStoredAnyway) {
  auto* p_o = new Object;
  // Taking the object out of the world makes the scene graph calls in the setters below fail.
  ASSERT_EQ(world.removeObject(p_o), 0);
  markLog();
  // setVisible asks the scene graph first and gives up when that fails, while setType reports the
  // failure and stores the new type all the same.
  EXPECT_EQ(p_o->setVisible(false), -1);
  EXPECT_TRUE(p_o->isVisible());
  p_o->setType("Knight");
  EXPECT_EQ(p_o->getType(), "Knight");
  EXPECT_EQ(newMessages(), (std::vector<std::string>{
                               "SceneGraph::updateVisible(): unable to remove visible object ((Undefined))",
                               "SceneGraph::updateType(): Error! Unable to remove Object (" +
                                   std::to_string(p_o->getId()) + ") type (Undefined)"}));
  // The world no longer lists this object, so the test deletes it directly.
  delete p_o;
}

TEST_F(ObjectTest, VelocityIsDirectionTimesSpeed) {
  auto* p_o = new Object;
  p_o->setVelocity(Vector(3, 4));
  // Velocity is kept as a speed and a direction: (3, 4) has length 5 and direction (0.6, 0.8).
  EXPECT_EQ(p_o->getSpeed(), 5.0f);
  EXPECT_EQ(p_o->getDirection(), Vector(0.6f, 0.8f));
  // The start position (1, 1) plus the velocity (3, 4); the object itself does not move.
  EXPECT_EQ(p_o->predictPosition(), Vector(4, 5));
  p_o->setDirection(Vector(2, 0));
  // The speed stays 5 and the direction is not normalized, so the velocity becomes 5 * (2, 0).
  EXPECT_EQ(p_o->getVelocity(), Vector(10, 0)) << "the direction is stored as given";
}

TEST_F(ObjectTest, AccelerationIsAddedToTheVelocity) {
  auto* p_o = new Object;
  p_o->setVelocity(Vector(1, 0));
  p_o->applyAcceleration();
  EXPECT_EQ(p_o->getVelocity(), Vector(1, 0)) << "no acceleration, no change";
  // The velocity (1, 0) plus (2, 4) is (3, 4), which is split again into speed and direction.
  p_o->setAcceleration(Vector(2, 4));
  p_o->applyAcceleration();
  EXPECT_EQ(p_o->getSpeed(), 5.0f);
  EXPECT_EQ(p_o->getDirection(), Vector(0.6f, 0.8f));
}

TEST_F(ObjectTest, FollowingAPathJumpsToWaypointsInReachAndTurnsTowardTheNext) {
  struct Case {
    const char* what;
    std::vector<Vector> waypoints;
    Vector position;
    Vector direction;
    int index;
    bool following;
  };
  // Objects start at (1, 1). A waypoint 0.7 away is taken by jumping onto it, one 0.8 away is not.
  // In the third case the object jumps 0.5 to the first point and 0.5 to the second, then finds
  // the third 3 away and turns down toward it with index 2. Passing the last waypoint leaves the
  // index at the path's length, clears the direction and ends the following.
  const Case cases[] = {
      {"0.7 away is reached", {Vector(1.7f, 1)}, Vector(1.7f, 1), Vector(0, 0), 1, false},
      {"0.8 away turns toward it", {Vector(1, 1.8f)}, Vector(1, 1), Vector(0, 1), 0, true},
      {"two in reach, the third not",
       {Vector(1.5f, 1), Vector(1.5f, 1.5f), Vector(1.5f, 4.5f)},
       Vector(1.5f, 1.5f),
       Vector(0, 1),
       2,
       true},
      {"an empty path stops following", {}, Vector(1, 1), Vector(0, 0), 0, false},
  };
  for (const Case& c : cases) {
    auto* p_o = new Object;
    p_o->setSpeed(1);
    p_o->setPath(ov::Path(c.waypoints));
    p_o->setFollowPath(true);
    p_o->advancePath();
    EXPECT_EQ(p_o->getPosition(), c.position) << c.what;
    // The direction comes from a normalized difference of floats, so it may be off by a rounding
    // error.
    EXPECT_NEAR(p_o->getDirection().getX(), c.direction.getX(), 1e-6) << c.what;
    EXPECT_NEAR(p_o->getDirection().getY(), c.direction.getY(), 1e-6) << c.what;
    EXPECT_EQ(p_o->getPath().getIndex(), c.index) << c.what;
    EXPECT_EQ(p_o->getFollowPath(), c.following) << c.what;
  }
}

TEST_F(ObjectTest, TheWorldWalksAnObjectAlongItsPath) {
  auto* p_o = new Object;
  p_o->setSpeed(1);
  p_o->setPath(ov::Path({Vector(4, 1), Vector(4, 3)}));
  p_o->setFollowPath(true);
  // The direction is already right before the first update, so the first step does not go astray.
  EXPECT_EQ(p_o->getDirection(), Vector(1, 0)) << "turned toward the first waypoint";
  std::vector<Vector> positions;
  for (int step = 0; step < 6; step++) {
    world.update();
    positions.push_back(p_o->getPosition());
  }
  // At (3, 1) the waypoint (4, 1) is still a full cell away, so the object walks there and turns
  // on arrival. The sixth update leaves it at (4, 3), because the path is finished and its
  // velocity is zero.
  EXPECT_EQ(positions, (std::vector<Vector>{Vector(2, 1), Vector(3, 1), Vector(4, 1), Vector(4, 2),
                                            Vector(4, 3), Vector(4, 3)}));
  EXPECT_FALSE(p_o->getFollowPath());
  EXPECT_EQ(p_o->getVelocity(), Vector(0, 0));
}

TEST_F(ObjectTest, FoundPathEventStartsTheObjectOnItsPath) {
  auto* p_o = new Object;
  p_o->setSpeed(1);
  ov::EventPath found;
  found.setResult(ov::PATH_FOUND);
  found.setPath(ov::Path({Vector(1, 5), Vector(6, 5)}));
  // The handler returns 1 for a path event whether or not a path was found; just a found one
  // replaces the path and starts the object, here straight down from (1, 1) toward (1, 5).
  EXPECT_EQ(p_o->eventHandler(&found), 1);
  EXPECT_EQ(p_o->getPath().getPoints(), found.getPath().getPoints());
  EXPECT_TRUE(p_o->getFollowPath());
  EXPECT_EQ(p_o->getDirection(), Vector(0, 1));

  ov::EventPath none;
  none.setResult(ov::NO_PATH);
  EXPECT_EQ(p_o->eventHandler(&none), 1);
  EXPECT_EQ(p_o->getPath().getPoints(), found.getPath().getPoints()) << "no path keeps the old one";
}

TEST_F(ObjectTest, BaseHandlerIgnoresOtherEventsAndComplainsAboutAFakePathEvent) {
  auto* p_o = new Object;
  ov::Event other;
  other.setType("damage");
  EXPECT_EQ(p_o->eventHandler(&other), 0);
  // This event has the path event's type name but is a plain Event. The handler checks the class
  // with a dynamic cast before reading a path, and returns 0 when the cast fails.
  ov::Event fake;
  fake.setType(ov::PATH_EVENT);
  EXPECT_EQ(p_o->eventHandler(&fake), 0);
  EXPECT_EQ(newMessages(),
            std::vector<std::string>{"Object::eventHandler(): Error! Dynamic cast to EventPath failed."});
}

TEST_F(ObjectTest, RegistrationGoesToTheManagerOfTheEventType) {
  struct Case {
    std::string type;
    ov::Manager& manager;
  };
  // A name ending in "-network" goes to the network manager even when it starts like a keyboard or
  // mouse event, so that ending has to be looked at before the rest. Names that belong to no other
  // manager, such as "damage", go to the world.
  const Case cases[] = {
      {"ov-keyboard", ov::InputManager::getInstance()},
      {"ov-mouse", ov::InputManager::getInstance()},
      {"ov-step", ov::GameManager::getInstance()},
      {"ov-network", ov::NetworkManager::getInstance()},
      {"ov-keyboard-network", ov::NetworkManager::getInstance()},
      {"ov-mouse-network", ov::NetworkManager::getInstance()},
      {"ov-custom-network", ov::NetworkManager::getInstance()},
      {"ov-view", world},
      {"damage", world},
  };
  auto* p_o = ovtest::WorldTest::probe("o");
  for (const Case& c : cases) {
    journal.clear();
    // One delivery while registered and none after withdrawal show that both calls reached the
    // same manager.
    ASSERT_EQ(p_o->registerInterest(c.type), 0) << c.type;
    EXPECT_EQ(deliver(c.manager, c.type), 1) << c.type;
    EXPECT_EQ(journal, std::vector<std::string>{"o:" + c.type});
    EXPECT_EQ(p_o->unregisterInterest(c.type), 0) << c.type;
    EXPECT_EQ(deliver(c.manager, c.type), 0) << c.type;
    EXPECT_EQ(p_o->getEventCount(), 0);
  }
  EXPECT_EQ(newMessages(), std::vector<std::string>{});
}

TEST_F(ObjectTest, CollisionAndOutCannotBeRegistered) {
  auto* p_o = new Object;
  // Each refusal logs two lines, one from the world's own check and one from the manager that
  // asked for it. The object must not count a registration that its manager turned down.
  EXPECT_EQ(p_o->registerInterest("ov-collision"), -1);
  EXPECT_EQ(p_o->registerInterest("ov-out"), -1);
  EXPECT_EQ(p_o->getEventCount(), 0);
  EXPECT_EQ(p_o->unregisterInterest("damage"), -1);
  EXPECT_EQ(newMessages(),
            (std::vector<std::string>{
                "WorldManager::isValid(): Event ov-collision handled automatically.",
                "Manager(WorldManager)::registerInterest(): Event 'ov-collision' not valid for this Manager",
                "WorldManager::isValid(): Event ov-out handled automatically.",
                "Manager(WorldManager)::registerInterest(): Event 'ov-out' not valid for this Manager",
                "Object::unregisterInterest(): event 'damage' not previously registered",
            }));
}

TEST_F(ObjectTest, AtMostAHundredRegistrations) {
  auto* p_o = new Object;
  for (int i = 0; i < 100; i++)
    ASSERT_EQ(p_o->registerInterest("damage"), 0) << i;
  // Repeated registrations for one type each use a place, so a different type is refused as the
  // 101st.
  EXPECT_EQ(p_o->registerInterest("heal"), -1);
  EXPECT_EQ(p_o->getEventCount(), 100);
  EXPECT_EQ(newMessages(),
            std::vector<std::string>{
                "Object::registerInterest(): maximum (100) reached, cannot register for event 'heal'"});
  // The object receives the event once for each of its registrations.
  EXPECT_EQ(deliver(world, "damage"), 100);
}

TEST_F(ObjectTest, DeletionWithdrawsEveryRegistration) {
  auto* p_o = ovtest::WorldTest::probe("o");
  ASSERT_EQ(p_o->registerInterest("ov-step"), 0);
  ASSERT_EQ(p_o->registerInterest("damage"), 0);
  ASSERT_EQ(p_o->registerInterest("heal"), 0);
  // A second registration for "damage" checks that deletion withdraws repeated entries too, and
  // from more than one manager. An entry left behind would make a manager call a deleted object.
  ASSERT_EQ(p_o->registerInterest("damage"), 0);
  deleteNow(p_o);
  EXPECT_EQ(deliver(ov::GameManager::getInstance(), "ov-step"), 0);
  EXPECT_EQ(deliver(world, "damage"), 0);
  EXPECT_EQ(deliver(world, "heal"), 0);
  // The journal holds the deletion alone, so none of the three events reached the object.
  EXPECT_EQ(journal, std::vector<std::string>{"o:deleted"});
  EXPECT_EQ(newMessages(), std::vector<std::string>{});
}

TEST_F(ObjectTest, SpriteGivesTheObjectItsBox) {
  auto& resources = ov::ResourceManager::getInstance();
  ASSERT_EQ(resources.loadSprite(std::string(OV_SOURCE_DIR) + "/sprites/knight-spr.txt", "knight"), 0);
  auto* p_o = new Object;
  markLog();
  // A missing sprite leaves both the animation and the box as they were.
  EXPECT_EQ(p_o->setSprite("nobody"), -1);
  EXPECT_EQ(p_o->getAnimation().getSprite(), nullptr);
  EXPECT_EQ(p_o->getBox(), Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
  EXPECT_EQ(newMessages(),
            (std::vector<std::string>{"RM::getSprite(): Warning! Sprite 'nobody' not found.",
                                      "Object::setSprite(): Warning! Sprite 'nobody' not found"}));

  // Created after p_o, so it stands second in the world's list until p_o is moved.
  auto* p_other = new Object;
  EXPECT_EQ(p_o->setSprite("knight"), 0);
  EXPECT_EQ(p_o->getAnimation().getSprite(), resources.getSprite("knight"));
  // The sprite is 19 by 11 and the box is centred on the position, so its corner lies at half of
  // each: -9.5 and -5.5.
  EXPECT_EQ(p_o->getBox(), Box(Vector(-9.5f, -5.5f), 19, 11));
  EXPECT_EQ(scene_graph.visibleObjects(2).getCount(), 2);
  EXPECT_EQ(world.getAllObjects().getCount(), 2);
  ov::ObjectList active = world.getAllObjects();
  ov::ObjectListIterator li(&active);
  // The new box takes p_o out of the lists and puts it back at the end, so p_other now comes
  // first, while the counts above stay at 2.
  EXPECT_EQ(li.currentObject(), p_other) << "re-listed at the end";
  EXPECT_EQ(p_o->draw(), -1) << "headless: the display refuses the first character";
}

TEST_F(ObjectTest, AnimationCarriesItsBoxOnlyWhenAsked) {
  auto& resources = ov::ResourceManager::getInstance();
  ASSERT_EQ(resources.loadSprite(std::string(OV_SOURCE_DIR) + "/sprites/knight-spr.txt", "knight"), 0);
  ov::Animation animation;
  animation.setSprite(resources.getSprite("knight"));
  auto* p_o = new Object;
  p_o->setAnimation(animation);
  EXPECT_EQ(p_o->getAnimation().getName(), "knight");
  // Without the second argument the sprite changes but the box, and with it what the object
  // collides with, stays the default.
  EXPECT_EQ(p_o->getBox(), Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
  p_o->setAnimation(animation, true);
  EXPECT_EQ(p_o->getBox(), Box(Vector(-9.5f, -5.5f), 19, 11));
}

}  // namespace

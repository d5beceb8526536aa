/*
 * Checks the text form of an object: serialize() writes "name:value," pairs and deserialize()
 * reads them back. A modified flag per attribute decides what an unselective serialize("") writes:
 * setters raise it and writing the attribute lowers it. The tests pass an object's own text or a
 * hand-written one to an object, then compare its state, its text or both. Where messages matter,
 * logged() collects those written during the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/Shape.h>
#include <orvik/path/Path.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/serialization/Attribute.h>
#include <orvik/serialization/AttributeText.h>

#include "resources/SpriteFixture.h"
#include "serialization/AttributeFixture.h"

namespace {

using ov::Box;
using ov::Object;
using ov::ObjectAttribute;
using ov::Path;
using ov::Vector;

using ObjectSerializationTest = ovtest::AttributeTest;

/// The text of every attribute of an object in its initial state.
std::string initialText(const Object& o) {
  // Only the id and the shape size are taken from the object; the rest is spelled out, so a
  // changed default or a changed order of attributes fails the comparison.
  return "id:" + std::to_string(o.getId()) +
         ",is_active:true,is_visible:true,event_count:0,"
         "box-corner-x:-0.5,box-corner-y:-0.5,box-horizontal:0.99,box-vertical:0.99,"
         "pos-x:1,pos-y:1,type:(Undefined),sprite_name:,sprite_index:0,sprite_slowdown_count:0,"
         "altitude:2,solidness:0,no_soft:false,x_direction:0,y_direction:0,speed:0,"
         "x_acceleration:0,y_acceleration:0,shape:-1,size:" +
         ov::toString(o.getShape().getSize()) +
         ",color:7,opacity:255,follow_path:false,path:,path_index:0,avoid_collisions:false,";
}

// A new object starts with its flags raised, so its first serialize("") gives the whole text and
// the second gives nothing.
TEST_F(ObjectSerializationTest, ANewObjectWritesEverythingOnceThenOnlyWhatChanged) {
  auto* p_o = new Object;
  EXPECT_EQ(p_o->serialize(""), initialText(*p_o));
  EXPECT_FALSE(p_o->isModified());
  EXPECT_EQ(p_o->serialize(""), "");
  EXPECT_EQ(p_o->serialize("ALL"), initialText(*p_o)) << "whatever the flags";
  p_o->setSpeed(2);
  p_o->setPosition(Vector(12, 3.5f));
  // Attributes come out in their fixed order, not in the order of the setter calls: the speed was
  // set first but is written last.
  EXPECT_EQ(p_o->serialize(""), "pos-x:12,pos-y:3.5,speed:2,");
}

TEST_F(ObjectSerializationTest, SelectsAttributesByTokenAndClearsOnlyTheirFlags) {
  struct Case {
    const char* attr;
    const char* text;
    std::vector<ObjectAttribute> cleared;
    std::vector<std::string> messages;
  };
  // Each name in a selection needs its trailing comma, whereas ALL counts only without one. The
  // output keeps the fixed order, so SPEED,DIRECTION, writes the direction first, and FOLLOW_PATH,
  // also writes the path and clears its flag.
  const Case cases[] = {
      {"POSITION,TYPE,",
       "pos-x:1,pos-y:1,type:(Undefined),",
       {ov::ObjectAttribute::POSITION, ov::ObjectAttribute::TYPE},
       {}},
      {"SPEED,DIRECTION,",
       "x_direction:0,y_direction:0,speed:0,",
       {ov::ObjectAttribute::SPEED, ov::ObjectAttribute::DIRECTION},
       {}},
      {"FOLLOW_PATH,",
       "follow_path:false,path:,path_index:0,",
       {ov::ObjectAttribute::PATH, ov::ObjectAttribute::FOLLOW_PATH},
       {}},
      {"ALL,", "", {}, {}},
      {"POSITION", "", {}, {"Object::serialize(): Warning! Attribute 'POSITION' missing trailing ','"}},
  };
  for (const Case& c : cases) {
    auto* p_o = new Object;
    std::string text;
    EXPECT_EQ(logged(0, [&] { text = p_o->serialize(c.attr); }), c.messages) << c.attr;
    EXPECT_EQ(text, c.text) << c.attr;
    for (int a = 0; a < ov::ATTR_COUNT; a++) {
      auto attribute = static_cast<ObjectAttribute>(a);
      bool cleared = std::find(c.cleared.begin(), c.cleared.end(), attribute) != c.cleared.end();
      EXPECT_EQ(p_o->isModified(attribute), !cleared) << c.attr << " attribute " << a;
    }
  }
}

// Sets values that differ from a new object's, so that one lost on the way shows up in the copy.
// The fractions are short enough for the six digits that toString() writes, and so come back
// unchanged.
TEST_F(ObjectSerializationTest, EveryAttributeSurvivesItsRoundTrip) {
  ASSERT_EQ(
      ov::ResourceManager::getInstance().loadSprite(dir.write("k-spr.txt", ovtest::spriteText()), "knight"),
      0);
  auto* p_source = new Object;
  p_source->setSprite("knight");
  // Whole numbers, because reading a box drops the fractions.
  p_source->setBox(Box(Vector(-1, -1), 3, 2));
  ov::Animation animation = p_source->getAnimation();
  animation.setIndex(1);
  animation.setSlowdownCount(3);
  p_source->setAnimation(animation);
  p_source->setType("Knight");
  p_source->setVisible(false);
  ASSERT_EQ(p_source->registerInterest(ov::STEP_EVENT), 0);
  ASSERT_EQ(p_source->registerInterest("damage"), 0);
  p_source->setPosition(Vector(12, 3.5f));
  p_source->setAltitude(3);
  p_source->setSolidness(ov::Solidness::SOFT);
  p_source->setNoSoft(true);
  // Held as the direction (0, -1) and the speed 2, which are written as separate attributes.
  p_source->setVelocity(Vector(0, -2));
  p_source->setAcceleration(Vector(0.25f, -0.5f));
  ov::Shape shape;
  shape.setType(ov::ShapeType::SQUARE);
  shape.setSize(8.5f);
  shape.setColor(ov::GREEN);
  shape.setOpacity(128);
  p_source->setShape(shape);
  Path path({Vector(2, 2), Vector(12, 1.5f), Vector(20.25f, -1)});
  path.next();
  p_source->setPath(path);
  p_source->setFollowPath(true);
  p_source->setAvoidCollisions(true);

  std::string text = p_source->serialize("ALL");
  auto* p_copy = new Object;
  EXPECT_EQ(p_copy->deserialize(text), 0);
  EXPECT_EQ(p_copy->serialize("ALL"), text);

  EXPECT_EQ(p_copy->getId(), p_source->getId());
  // The text holds just the sprite's name; the copy finds the same sprite because it was loaded
  // under that name beforehand.
  EXPECT_EQ(p_copy->getAnimation().getSprite(), p_source->getAnimation().getSprite());
  EXPECT_EQ(p_copy->getAnimation().getIndex(), 1);
  EXPECT_EQ(p_copy->getBox(), Box(Vector(-1, -1), 3, 2));
  EXPECT_EQ(p_copy->getPath().getPoints(), path.getPoints());
  EXPECT_EQ(p_copy->getPath().getIndex(), 1);
  EXPECT_EQ(p_copy->getDirection(), Vector(0, -1));
  EXPECT_EQ(p_copy->getSpeed(), 2);
  EXPECT_EQ(p_copy->getShape().getOpacity(), 128);
  EXPECT_EQ(p_copy->unregisterInterest("damage"), 0) << "registered with the world manager";
  EXPECT_EQ(p_copy->unregisterInterest(ov::STEP_EVENT), 0) << "registered with the game manager";
}

// Reading replaces the set of registrations instead of adding to it: the copy ends with 2 events,
// not 3, and no longer hears "damage".
TEST_F(ObjectSerializationTest, EventsReplaceTheRegistrationsHeld) {
  auto* p_source = new Object;
  p_source->registerInterest(ov::STEP_EVENT);
  p_source->registerInterest(ov::KEYBOARD_EVENT);
  std::string text = p_source->serialize("EVENTS,");
  EXPECT_EQ(text, "event_count:2,event_name[0]:ov-step,event_name[1]:ov-keyboard,");

  auto* p_copy = new Object;
  p_copy->registerInterest("damage");
  p_copy->deserialize(text);
  EXPECT_EQ(p_copy->getEventCount(), 2);
  EXPECT_EQ(p_copy->serialize("EVENTS,"), text);
  ov::Event damage;
  damage.setType("damage");
  EXPECT_EQ(world.onEvent(&damage), 0) << "the old registration is gone";
}

TEST_F(ObjectSerializationTest, ReadsEachValueByItsRule) {
  struct Case {
    const char* text;
    std::function<void(const Object&)> check;
    std::vector<std::string> messages;
  };
  // A boolean is true only for the exact word true, so TRUE and yes read as false. Box values are
  // cut to whole numbers, 1.9 to 1 and -0.5 to 0, so the text of a default box reads as a box of
  // size 0. A box, position or shape with a part missing is left as it was, whereas a lone
  // x_acceleration takes 0 for y.
  const Case cases[] = {
      {"is_visible:TRUE,", [](const Object& o) { EXPECT_FALSE(o.isVisible()); }, {}},
      {"is_active:false,", [](const Object& o) { EXPECT_FALSE(o.isActive()); }, {}},
      {"type: Hero Knight ,", [](const Object& o) { EXPECT_EQ(o.getType(), "HeroKnight"); }, {}},
      {"box-corner-x:1.9,box-corner-y:1.9,box-horizontal:1.9,box-vertical:1.9,",
       [](const Object& o) { EXPECT_EQ(o.getBox(), Box(Vector(1, 1), 1, 1)); },
       {}},
      {"box-corner-x:-0.5,box-corner-y:-0.5,box-horizontal:0.99,box-vertical:0.99,",
       [](const Object& o) { EXPECT_EQ(o.getBox(), Box(Vector(0, 0), 0, 0)); },
       {}},
      {"box-corner-x:2,box-corner-y:2,box-horizontal:2,",
       [](const Object& o) { EXPECT_EQ(o.getBox(), Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f)); },
       {}},
      {"pos-x:5,", [](const Object& o) { EXPECT_EQ(o.getPosition(), Vector(1, 1)); }, {}},
      {"x_direction:0,y_direction:3,",
       [](const Object& o) {
         EXPECT_EQ(o.getDirection(), Vector(0, 1));
         EXPECT_EQ(o.getSpeed(), 3) << "the direction's length without a speed";
       },
       {}},
      {"x_acceleration:0.5,", [](const Object& o) { EXPECT_EQ(o.getAcceleration(), Vector(0.5f, 0)); }, {}},
      {"shape:1,size:3,color:2,",
       [](const Object& o) { EXPECT_EQ(o.getShape().getType(), ov::ShapeType::UNDEFINED_SHAPE); },
       {}},
      {"altitude:7,",
       [](const Object& o) { EXPECT_EQ(o.getAltitude(), 2); },
       {"Object::setAltitude(): Altitude 7 not in range [0,4].  Ignored."}},
      {"solidness:-1,",
       [](const Object& o) { EXPECT_EQ(o.getSolidness(), ov::Solidness::HARD); },
       {"Object::setSolidness(): Solidness -1 not one of HARD, SOFT or SPECTRAL."}},
      {"solidness:2,no_soft:yes,avoid_collisions:true,",
       [](const Object& o) {
         EXPECT_EQ(o.getSolidness(), ov::Solidness::SPECTRAL);
         EXPECT_FALSE(o.getNoSoft());
         EXPECT_TRUE(o.getAvoidCollisions());
       },
       {}},
  };
  for (const Case& c : cases) {
    auto* p_o = new Object;
    // deserialize() returns 0 even where a value is out of range; the refusal shows only in the
    // log and in the old value being kept.
    EXPECT_EQ(logged(0, [&] { EXPECT_EQ(p_o->deserialize(c.text), 0); }), c.messages) << c.text;
    c.check(*p_o);
  }
}

// The messages follow the reader's own order, not that of the text: is_visible comes before pos-x.
// The box is reported as incomplete though the text has no box value, and the lone pos-x is first
// reported as read, then ignored with its position.
TEST_F(ObjectSerializationTest, SaysWhatItReadsAndWhatItIgnores) {
  auto* p_o = new Object;
  EXPECT_EQ(logged(20, [&] { p_o->deserialize("pos-x:5.25,is_visible:TRUE,speed:1.5,"); }),
            (std::vector<std::string>{
                "Object::deserialize(): is_visible is TRUE",
                "Object::deserialize(): box not complete, so ignoring.",
                "Object::deserialize(): pos-x is 5.25",
                "Object::deserialize(): position not complete, so ignoring.",
                "Object::deserialize(): speed is 1.50",
            }));
}

// Keeps new objects from getting an id that was read: after 50 the counter gives 51, and reading 5
// does not pull it back, so 52 follows.
TEST_F(ObjectSerializationTest, AReadIdMovesTheIdCounterPastIt) {
  auto* p_o = new Object;
  p_o->deserialize("id:50,");
  EXPECT_EQ(p_o->getId(), 50);
  EXPECT_EQ((new Object)->getId(), 51);
  p_o->deserialize("id:5,");
  EXPECT_EQ(p_o->getId(), 5);
  EXPECT_EQ((new Object)->getId(), 52) << "a lower id leaves the counter alone";
}

// The number does not fit an int and is held at 2147483647. The counter cannot go past that
// either, so from here on new objects share this id.
TEST_F(ObjectSerializationTest, AnIdAsLargeAsAnIntCanBeReadAndObjectsStillBeMade) {
  auto* p_o = new Object;
  p_o->deserialize("id:99999999999999999999,");
  EXPECT_EQ(p_o->getId(), 2147483647);
  EXPECT_EQ((new Object)->getId(), 2147483647) << "the counter stops at the largest int";
  EXPECT_EQ((new Object)->getId(), 2147483647);
}

TEST_F(ObjectSerializationTest, WaypointsAreWrittenSoThatAttributeTextKeepsThem) {
  // Semicolons and bars separate coordinates and waypoints, because the attribute text uses commas
  // and colons for itself.
  EXPECT_EQ(ov::toString(Path({Vector(1, 2), Vector(3.5f, 4)})), "1;2|3.5;4|");
  EXPECT_EQ(ov::toString(Path()), "");
  Path done({Vector(1, 1), Vector(2, 2)});
  done.next();
  done.next();
  struct Case {
    const char* what;
    Path path;
  };
  const Case cases[] = {
      {"negative and exponent coordinates", Path({Vector(-1.5f, 2), Vector(1000000, 0.0000001f)})},
      {"a finished path", done},
      {"no waypoints", Path()},
  };
  for (const Case& c : cases) {
    auto* p_source = new Object;
    p_source->setPath(c.path);
    auto* p_copy = new Object;
    // Gives the copy a path of its own, so that the case without waypoints passes only if reading
    // really empties it.
    p_copy->setPath(Path({Vector(7, 7)}));
    p_copy->deserialize(p_source->serialize("PATH,"));
    EXPECT_EQ(p_copy->getPath().getPoints(), c.path.getPoints()) << c.what;
    EXPECT_EQ(p_copy->getPath().getIndex(), c.path.getIndex()) << c.what;
  }
}

// The node "oops" is no pair of coordinates. The waypoint before it is kept, and the well-formed
// 3;4 after it is not added.
TEST_F(ObjectSerializationTest, AMalformedWaypointEndsThePath) {
  auto* p_o = new Object;
  std::vector<std::string> messages =
      logged(0, [&] { p_o->deserialize("path:1;2|oops|3;4|,path_index:0,"); });
  EXPECT_EQ(messages,
            (std::vector<std::string>{"Object::deserialize(): malformed node oops.", "\tNot added."}));
  EXPECT_EQ(p_o->getPath().getPoints(), std::vector<Vector>{Vector(1, 2)});
  EXPECT_TRUE(p_o->isModified(ov::ObjectAttribute::PATH));
}

TEST_F(ObjectSerializationTest, ASpriteIndexAloneMovesTheCurrentSprite) {
  ASSERT_EQ(
      ov::ResourceManager::getInstance().loadSprite(dir.write("k-spr.txt", ovtest::spriteText()), "knight"),
      0);
  auto* p_o = new Object;
  p_o->deserialize("sprite_name:knight,sprite_index:1,");
  EXPECT_EQ(p_o->getAnimation().getName(), "knight");
  ASSERT_NE(p_o->getAnimation().getSprite(), nullptr);
  EXPECT_EQ(p_o->getAnimation().getIndex(), 1) << "the index is read after the sprite";
  // Without a sprite_name the current sprite stays, and the index applies to it.
  p_o->deserialize("sprite_index:0,");
  EXPECT_EQ(p_o->getAnimation().getName(), "knight");
  EXPECT_EQ(p_o->getAnimation().getIndex(), 0);
}

// Writing the source clears its flags, and the animation handed over comes from there; the copy
// must still count it as changed. The three sprite values are written together though only the
// index differs.
TEST_F(ObjectSerializationTest, AChangedAnimationIsWrittenEvenWhenCopiedFromAWrittenOne) {
  auto* p_source = new Object;
  ov::Animation animation = p_source->getAnimation();
  animation.setIndex(2);
  p_source->setAnimation(animation);
  p_source->serialize("");
  auto* p_copy = new Object;
  p_copy->serialize("");
  p_copy->setAnimation(p_source->getAnimation());
  EXPECT_EQ(p_copy->serialize(""), "sprite_name:,sprite_index:2,sprite_slowdown_count:0,");
}

// Writing ALL clears the flags, so the speed's is the first one found raised. isModified() stops
// there, which gives one message per flag from 0 up to and including the speed's.
TEST_F(ObjectSerializationTest, IsModifiedLooksAtTheFlagsInOrderUpToTheFirstSet) {
  auto* p_o = new Object;
  p_o->serialize("ALL");
  p_o->setSpeed(1);
  bool modified = false;
  std::vector<std::string> expected;
  const int speed = static_cast<int>(ov::ObjectAttribute::SPEED);
  for (int i = 0; i <= speed; i++)
    expected.push_back("Object::isModified(): " + std::to_string(i) +
                       (i == speed ? " is true" : " is false"));
  EXPECT_EQ(logged(20, [&] { modified = p_o->isModified(); }), expected);
  EXPECT_TRUE(modified);
  p_o->serialize("");
  EXPECT_FALSE(p_o->isModified());
}

}  // namespace

/*
 * Checks the arithmetic of vectors and boxes first, then the free functions built on them:
 * intersection, containment, distance, world and view coordinates, and the normal of a collision.
 * Tables list boxes with edges that meet, miss narrowly or cross, because edges count as part of a
 * box throughout. The tests of world boxes, view and normals need live objects and take them from
 * the WorldTest fixture, which also gives them the log lines to compare. The y axis points down,
 * so a normal of (0, -1) points up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <orvik/world/Box.h>
#include <orvik/world/Geometry.h>
#include <orvik/world/Vector.h>

#include "world/WorldFixture.h"

namespace {

using ov::Box;
using ov::Vector;

// Prints six decimals, so two vectors compared through this text may differ by a tiny rounding
// error, unlike with ==.
std::string show(Vector v) { return "(" + std::to_string(v.getX()) + "," + std::to_string(v.getY()) + ")"; }

TEST(VectorTest, ArithmeticAndLength) {
  Vector v(3, 4);
  EXPECT_EQ(v.getMagnitude(), 5.0f);
  v.normalize();
  EXPECT_EQ(v, Vector(0.6f, 0.8f));
  // A zero vector has no direction, and dividing by its length of 0 would give NaN; it has to stay
  // zero.
  Vector zero;
  zero.normalize();
  EXPECT_EQ(zero, Vector(0, 0));
  Vector scaled(1.5f, -2);
  scaled.scale(2);
  EXPECT_EQ(scaled, Vector(3, -4));
  EXPECT_EQ(Vector(1, 2) + Vector(3, 5), Vector(4, 7));
  EXPECT_EQ(Vector(1, 2) - Vector(3, 5), Vector(-2, -3));
  Vector sum(1, 1);
  sum += Vector(0.5f, -2);
  EXPECT_EQ(sum, Vector(1.5f, -1));
}

TEST(VectorTest, EqualityIsExactToTheLastBit) {
  EXPECT_TRUE(Vector(0.1f, 0.2f) == Vector(0.1f, 0.2f));
  // nextafter gives the neighbouring float, the smallest difference there can be, so a comparison
  // with any tolerance would fail here.
  EXPECT_FALSE(Vector(0.1f, 0.2f) == Vector(0.1f, std::nextafter(0.2f, 1.0f)));
  EXPECT_TRUE(Vector(0.1f, 0.2f) != Vector(std::nextafter(0.1f, 0.0f), 0.2f));
}

TEST(BoxTest, EqualityComparesCornerAndExtents) {
  Box box(Vector(1, 2), 3, 4);
  EXPECT_TRUE(box == Box(Vector(1, 2), 3, 4));
  // Each of the three unequal boxes differs in one part, so leaving that part out of the
  // comparison would be noticed.
  EXPECT_FALSE(box == Box(Vector(1, 2.5f), 3, 4));
  EXPECT_FALSE(box == Box(Vector(1, 2), 3.5f, 4));
  EXPECT_FALSE(box == Box(Vector(1, 2), 3, 4.5f));
  EXPECT_TRUE(Box() == Box(Vector(0, 0), 0, 0));
}

TEST(GeometryTest, BoxIntersection) {
  struct Case {
    const char* what;
    Box a;
    Box b;
    bool intersects;
  };
  // Contact at an edge or a corner counts as intersecting. Boxes of 0.99 placed one cell apart
  // leave a gap of 0.01, which is what keeps objects in neighbouring cells from colliding. In the
  // cross neither box has a corner inside the other, so a test of corners alone would miss it.
  // Overlap is needed on both axes: y ranges 0..1 and 1.5..2.5 are apart although x overlaps.
  const Case cases[] = {
      {"corner contact", Box(Vector(0, 0), 1, 1), Box(Vector(1, 1), 1, 1), true},
      {"edge contact", Box(Vector(0, 0), 1, 1), Box(Vector(1, 0.5f), 1, 1), true},
      {"neighbouring cells", Box(Vector(0, 0), 0.99f, 0.99f), Box(Vector(1, 0), 0.99f, 0.99f), false},
      {"same place", Box(Vector(2, 2), 0.99f, 0.99f), Box(Vector(2, 2), 0.99f, 0.99f), true},
      {"small inside big", Box(Vector(1, 1), 0.5f, 0.5f), Box(Vector(0, 0), 4, 4), true},
      {"big around small", Box(Vector(0, 0), 4, 4), Box(Vector(1, 1), 0.5f, 0.5f), true},
      {"cross shape", Box(Vector(0, 1), 4, 1), Box(Vector(1, 0), 1, 4), true},
      {"overlap in x only", Box(Vector(0, 0), 2, 1), Box(Vector(1, 1.5f), 2, 1), false},
      {"overlap in y only", Box(Vector(0, 0), 1, 2), Box(Vector(1.5f, 1), 1, 2), false},
      {"zero box on an edge", Box(Vector(1, 0.5f), 0, 0), Box(Vector(0, 0), 1, 1), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ov::boxIntersectsBox(c.a, c.b), c.intersects) << c.what;
}

TEST(GeometryTest, BoxContainsPositionIncludingEdges) {
  struct Case {
    Vector position;
    bool contained;
  };
  const Box box(Vector(0, 0), 2, 1);
  // The box covers x from 0 to 2 and y from 0 to 1, with both ends included.
  const Case cases[] = {
      {Vector(2, 1), true},      {Vector(0, 0), true},       {Vector(1, 0.5f), true},
      {Vector(2.01f, 1), false}, {Vector(-0.01f, 0), false}, {Vector(1, 1.01f), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ov::boxContainsPosition(box, c.position), c.contained) << show(c.position);
}

TEST(GeometryTest, DistanceAndRange) {
  // The differences are 3 and 4, giving 5, and the order of the points does not matter.
  EXPECT_EQ(ov::distance(Vector(1, 1), Vector(4, 5)), 5.0f);
  EXPECT_EQ(ov::distance(Vector(4, 5), Vector(1, 1)), 5.0f);
  EXPECT_TRUE(ov::valueInRange(4, 0, 4));
  EXPECT_TRUE(ov::valueInRange(0, 0, 4));
  EXPECT_FALSE(ov::valueInRange(-1, 0, 4));
  EXPECT_FALSE(ov::valueInRange(4.001f, 0, 4));
}

class WorldGeometryTest : public ovtest::WorldTest {};

TEST_F(WorldGeometryTest, WorldBoxAndViewConversion) {
  ov::Object* p_o = probe("o", Vector(10, 5));
  // The box's corner is relative to the position: 10 - 0.5 = 9.5 and 5 - 0.5 = 4.5. The second
  // form puts another position in place of the object's own.
  EXPECT_EQ(ov::getWorldBox(p_o), Box(Vector(9.5f, 4.5f), 0.99f, 0.99f));
  EXPECT_EQ(ov::getWorldBox(p_o, Vector(2, 3)), Box(Vector(1.5f, 2.5f), 0.99f, 0.99f));
  // The view's corner is subtracted on the way to view coordinates and added on the way back: 35 -
  // 30 = 5 and 10 - 4 = 6.
  world.setView(Box(Vector(30, 4), 80, 24));
  EXPECT_EQ(ov::worldToView(Vector(35, 10)), Vector(5, 6));
  EXPECT_EQ(ov::viewToWorld(Vector(5, 6)), Vector(35, 10));
}

// The other object's box covers (10..12, 10..12); the mover's box is one cell from its
// position to the lower right, so a mover at rest tests exactly its own box.
TEST_F(WorldGeometryTest, NormalNamesTheSideRunInto) {
  struct Case {
    const char* what;
    Vector mover_position;
    Vector velocity;
    Vector normal;
  };
  // A resting mover that reaches one side gets that side's normal, and one that reaches neither
  // gets a diagonal. At (9, 9) its box ends exactly at the corner (10, 10), and the vertical side
  // wins. The moving cases start clear of the other box and end inside it: from 8.5 the lower edge
  // goes from 9.5 to 10.5, past the top at 10.
  const Case cases[] = {
      {"ends exactly on the top edge", Vector(10.5f, 9), Vector(), Vector(0, -1)},
      {"touches only the upper-left corner point", Vector(9, 9), Vector(), Vector(0, -1)},
      {"below", Vector(10.5f, 12), Vector(), Vector(0, 1)},
      {"left", Vector(9, 10.5f), Vector(), Vector(-1, 0)},
      {"right", Vector(12, 10.5f), Vector(), Vector(1, 0)},
      {"up and left, reaching neither edge", Vector(8.5f, 8.5f), Vector(), Vector(-1, -1)},
      {"up and right", Vector(12.5f, 8.5f), Vector(), Vector(1, -1)},
      {"down and left", Vector(8.5f, 12.5f), Vector(), Vector(-1, 1)},
      {"down and right", Vector(12.5f, 12.5f), Vector(), Vector(1, 1)},
      {"falling onto the top", Vector(10.5f, 8.5f), Vector(0, 1), Vector(0, -1)},
      {"running into the left side", Vector(8.2f, 10.5f), Vector(1.5f, 0), Vector(-1, 0)},
      {"rising into the bottom", Vector(10.2f, 12.3f), Vector(0, -0.8f), Vector(0, 1)},
  };
  ov::Object* p_other = probe("other", Vector(10, 10));
  p_other->setBox(Box(Vector(0, 0), 2, 2));
  ov::Object* p_mover = probe("mover");
  p_mover->setBox(Box(Vector(0, 0), 1, 1));
  for (const Case& c : cases) {
    p_mover->setPosition(c.mover_position);
    p_mover->setVelocity(c.velocity);
    EXPECT_EQ(show(ov::getNormal(p_mover, p_other)), show(c.normal)) << c.what;
  }
  // No case may fall through to the (0,0) result, which would leave a log line.
  EXPECT_TRUE(newMessages().empty());
}

TEST_F(WorldGeometryTest, NormalOfAMoverStrictlyInsideIsZeroWithALogLine) {
  ov::Object* p_other = probe("other", Vector(10, 10));
  p_other->setBox(Box(Vector(0, 0), 2, 2));
  // The mover covers 10.5 to 11.5 on both axes, within 10 to 12, and has no velocity, so no side
  // can be named.
  ov::Object* p_mover = probe("mover", Vector(10.5f, 10.5f));
  p_mover->setBox(Box(Vector(0, 0), 1, 1));
  EXPECT_EQ(ov::getNormal(p_mover, p_other), Vector(0, 0));
  EXPECT_EQ(newMessages(), std::vector<std::string>{"getNormal(): collision not detected. Returning (0,0)."});
}

}  // namespace

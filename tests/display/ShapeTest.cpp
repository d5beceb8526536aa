// labels: window
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/display/Shape.h>

#include "display/DisplayFixture.h"

namespace ovtest {
namespace {

using ov::Vector;

/// The centre of a default circle drawn at world (10, 5): its corner is at pixel (116, 148).
const unsigned CENTER_X = 140;
// The size of a circle acts as its radius, so the centre lies 24 pixels right of and below the
// corner: 116 + 24 = 140 and 148 + 24 = 172.
const unsigned CENTER_Y = 172;

using ShapeTest = DisplayTest;

/// Every edge of `actual` within one pixel of `expected`.
void expectNear(sf::IntRect actual, sf::IntRect expected) {
  // The four edges are compared instead of the width and height, so a figure with both opposite
  // edges one pixel off may differ by two in width and still pass.
  EXPECT_NEAR(actual.left, expected.left, 1);
  EXPECT_NEAR(actual.top, expected.top, 1);
  EXPECT_NEAR(actual.left + actual.width, expected.left + expected.width, 1);
  EXPECT_NEAR(actual.top + actual.height, expected.top + expected.height, 1);
}

TEST_F(ShapeTest, NewShapeIsAWhiteOpaqueCircleOfTheScaledWholeCell) {
  ASSERT_EQ(startDisplay("headless:true,"), 0);
  ov::Shape shape;
  EXPECT_EQ(shape.getType(), ov::ShapeType::CIRCLE);
  EXPECT_EQ(shape.getColor(), ov::WHITE);
  EXPECT_EQ(shape.getOpacity(), 255);
  EXPECT_FLOAT_EQ(shape.getSize(), 24.0f);
  shape.draw(Vector(10, 5));
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(ShapeTest, SetTypeRefusesUnknownTypes) {
  ASSERT_EQ(startDisplay("headless:true,"), 0);
  ov::Shape shape;
  // The loop ends on 0, the circle, which is the type that the two refused calls below must leave
  // in place.
  for (int type : {-1, 2, 1, 0}) {
    EXPECT_EQ(shape.setType(static_cast<ov::ShapeType>(type)), 0);
    EXPECT_EQ(static_cast<int>(shape.getType()), type);
  }
  EXPECT_EQ(shape.setType(static_cast<ov::ShapeType>(3)), -1);
  EXPECT_EQ(shape.setType(static_cast<ov::ShapeType>(-2)), -1);
  EXPECT_EQ(shape.getType(), ov::ShapeType::CIRCLE);
  std::vector<std::string> expected = {"Shape::setType(): Unknown shape type 3. Ignoring.",
                                       "Shape::setType(): Unknown shape type -2. Ignoring."};
  // Comparing the whole log also shows that the four accepted types wrote nothing.
  EXPECT_EQ(log.messages(), expected);
}

TEST_F(ShapeTest, EachTypeDrawsItsFigureAroundTheCellsPixel) {
  struct Figure {
    ov::ShapeType type;
    float size;
    sf::IntRect bounds;
  };
  // The polygons' whole pixels: a 45-degree square of side 17 and a triangle of half the
  // size are drawn first, so that each figure is seen to set its own rotation.
  const Figure figures[] = {
      {ov::ShapeType::SQUARE, 24, sf::IntRect(132, 155, 16, 17)},
      {ov::ShapeType::TRIANGLE, 24, sf::IntRect(118, 149, 20, 17)},
      {ov::ShapeType::SQUARE, 24, sf::IntRect(132, 155, 16, 17)},
      {ov::ShapeType::CIRCLE, 24, sf::IntRect(117, 148, 46, 48)},
      {ov::ShapeType::CIRCLE, 40, sf::IntRect(110, 140, 76, 80)},
      {ov::ShapeType::CIRCLE, 2.5f, sf::IntRect(128, 159, 3, 3)},
  };
  ASSERT_EQ(startDisplay(), 0);
  ov::Shape shape;
  for (const Figure& figure : figures) {
    SCOPED_TRACE(std::to_string(static_cast<int>(figure.type)) + " of size " + std::to_string(figure.size));
    // Each figure needs a fresh frame, or the bounds would take in the pixels of the one before
    // it. The shape itself is reused, so its state carries over.
    ASSERT_EQ(display().presentFrame(), 0);
    shape.setType(figure.type);
    shape.setSize(figure.size);
    shape.draw(Vector(10, 5));
    sf::Image image = capture();
    expectNear(drawnBounds(image, sf::Color::Black), figure.bounds);
    // Integer division keeps the point inside even the smallest figure: for size 2.5 it is (128 +
    // 1, 159 + 1) = (129, 160).
    sf::Vector2u middle(figure.bounds.left + figure.bounds.width / 2,
                        figure.bounds.top + figure.bounds.height / 2);
    // The bounds alone would also fit an outline; a white middle shows that the figure is filled.
    EXPECT_EQ(image.getPixel(middle.x, middle.y), sf::Color::White);
  }
}

TEST_F(ShapeTest, UndefinedShapeDrawsNothing) {
  ASSERT_EQ(startDisplay(), 0);
  ASSERT_EQ(display().presentFrame(), 0);
  ov::Shape shape;
  shape.setType(ov::ShapeType::UNDEFINED_SHAPE);
  shape.draw(Vector(10, 5));
  // The empty rectangle stands for a frame in which no pixel differs from black.
  EXPECT_EQ(drawnBounds(capture(), sf::Color::Black), sf::IntRect());
}

TEST_F(ShapeTest, FillTakesColourAndOpacity) {
  ASSERT_EQ(startDisplay(), 0);
  ov::Shape shape;
  // Presenting first gives every fill a black ground, so a translucent colour does not blend with
  // the previous circle. EXPECT_EQ is used because the ASSERT macros cannot return from a lambda
  // that yields a value.
  auto fill = [&] {
    EXPECT_EQ(display().presentFrame(), 0);
    shape.draw(Vector(10, 5));
    return capture().getPixel(CENTER_X, CENTER_Y);
  };
  shape.setColor(ov::RED);
  EXPECT_EQ(fill(), sf::Color::Red);
  // A colour number that is not known leaves the earlier red in force.
  shape.setColor(static_cast<ov::Color>(9));
  EXPECT_EQ(fill(), sf::Color::Red);
  shape.setCustomColor(10, 200, 30);
  EXPECT_EQ(shape.getColor(), ov::CUSTOM);
  EXPECT_EQ(fill(), sf::Color(10, 200, 30));
  // The second fill shows that the custom colour lasts beyond the frame it was first drawn in.
  EXPECT_EQ(fill(), sf::Color(10, 200, 30));
  shape.setColor(ov::WHITE);
  shape.setOpacity(128);
  sf::Color half = fill();
  // White at opacity 128 over black gives 255 * 128 / 255 = 128; one level is left for rounding,
  // but the three channels must agree exactly.
  EXPECT_NEAR(half.r, 128, 1);
  EXPECT_EQ(half.r, half.g);
  EXPECT_EQ(half.r, half.b);
}

}  // namespace
}  // namespace ovtest

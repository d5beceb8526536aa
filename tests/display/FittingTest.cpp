#include <gtest/gtest.h>

#include <orvik/display/Fitting.h>

namespace {

using ov::Fitting;

// A grid configured at 400 x 216 pixels in windows of every shape: the picture keeps the
// grid's shape, is as large as fits (by whole numbers only when asked, unless the window is
// smaller than the grid) and sits in the middle.
TEST(FittingTest, ThePictureIsTheLargestOfTheGridsShapeCentredInTheWindow) {
  struct Case {
    sf::Vector2u window;
    bool whole;
    sf::Vector2u picture;
    sf::Vector2i offset;
  };
  const Case cases[] = {
      {{400, 216}, false, {400, 216}, {0, 0}},     // the configured size
      {{800, 432}, false, {800, 432}, {0, 0}},     // twice
      {{1200, 648}, true, {1200, 648}, {0, 0}},    // three times
      {{1000, 432}, false, {800, 432}, {100, 0}},  // wider: bars left and right
      {{400, 500}, false, {400, 216}, {0, 142}},   // taller: bars above and below
      {{600, 300}, false, {556, 300}, {22, 0}},    // any scale
      {{600, 300}, true, {400, 216}, {100, 42}},   // whole numbers only
      {{1000, 500}, true, {800, 432}, {100, 34}},  // whole numbers only
      {{200, 216}, true, {200, 108}, {0, 54}},     // smaller than the grid: what fits
      {{1, 1}, false, {1, 1}, {0, 0}},             // never nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << " x " << c.window.y << (c.whole ? " whole" : ""));
    Fitting fitting({400, 216}, c.window, c.whole);
    EXPECT_EQ(fitting.getPictureSize(), c.picture);
    EXPECT_EQ(fitting.getOffset(), c.offset);
    sf::View view = fitting.getView();
    EXPECT_EQ(view.getSize(), sf::Vector2f(400, 216));
    sf::FloatRect viewport = view.getViewport();
    EXPECT_EQ(static_cast<int>(0.5f + viewport.left * static_cast<float>(c.window.x)), c.offset.x);
    EXPECT_EQ(static_cast<int>(0.5f + viewport.width * static_cast<float>(c.window.x)),
              static_cast<int>(c.picture.x));
  }
}

// Window pixels map back onto configured ones through the same fitting; the bars lie outside.
TEST(FittingTest, WindowPixelsMapOntoConfiguredPixels) {
  Fitting wider({400, 216}, {1000, 432}, false);
  EXPECT_EQ(wider.toConfigured({100, 0}), sf::Vector2f(0, 0));
  EXPECT_EQ(wider.toConfigured({899, 431}), sf::Vector2f(399.5f, 215.5f));
  EXPECT_LT(wider.toConfigured({99, 200}).x, 0);
  EXPECT_GE(wider.toConfigured({900, 200}).x, 400);
  Fitting taller({400, 216}, {400, 500}, false);
  EXPECT_EQ(taller.toConfigured({7, 142 + 9}), sf::Vector2f(7, 9));
  EXPECT_LT(taller.toConfigured({7, 141}).y, 0);
  EXPECT_EQ(Fitting().toConfigured({12, 34}), sf::Vector2f(12, 34));
}

TEST(FittingTest, TheLargestSizeWithinAScreenKeepsTheShape) {
  EXPECT_EQ(Fitting::largestWithin({2560, 1600}, {1280, 1024}), sf::Vector2u(1280, 800));
  EXPECT_EQ(Fitting::largestWithin({1120, 648}, {800, 600}), sf::Vector2u(800, 463));
}

}  // namespace

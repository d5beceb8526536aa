// labels: window
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <SFML/Graphics/RectangleShape.hpp>

#include <orvik/display/Shape.h>

#include "display/DisplayFixture.h"

namespace ovtest {
namespace {

using ov::DisplayManager;
using ov::Vector;

using BatchDrawTest = DisplayTest;

/// Cells half a cell apart, so that each background covers half of the glyph before it, and
/// cells drawn again in another colour.
void overlappingCells(DisplayManager& display) {
  // The height cycles through four quarter-cell steps, so neighbours overlap vertically too: i = 5
  // puts 'F' at (7.5, 3.25).
  for (int i = 0; i < 60; i++)
    display.drawChar(Vector(5 + 0.5f * i, 3 + 0.25f * (i % 4)), static_cast<char>('A' + i % 26), ov::YELLOW);
  // All three texts have 11 characters. The first two share the same cells, so the later colour
  // must win, and the third is shifted by half a cell both ways to cover parts of four cells.
  display.drawText(Vector(40, 10), "Overwritten", ov::JUSTIFY_CENTER, ov::RED);
  display.drawText(Vector(40, 10), "overWRITTEN", ov::JUSTIFY_CENTER, ov::CYAN);
  display.drawText(Vector(40.5f, 10.5f), "###########", ov::JUSTIFY_CENTER, ov::GREEN);
}

/// Characters under shapes, and rows of characters drawn over the shapes' lower halves.
void shapesBetweenCharacters(DisplayManager& display) {
  display.drawText(Vector(8, 5), "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", ov::JUSTIFY_LEFT, ov::RED);
  const ov::ShapeType types[] = {ov::ShapeType::CIRCLE, ov::ShapeType::SQUARE, ov::ShapeType::TRIANGLE};
  for (int i = 0; i < 3; i++) {
    ov::Shape shape;
    shape.setType(types[i]);
    shape.setColor(ov::WHITE);
    shape.setSize(40);
    // The shapes are centred at x = 12, 20 and 28 in the row of Ms. Characters held back beyond
    // this call would end up on top of the shapes instead of beneath them.
    shape.draw(Vector(12.0f + 8.0f * static_cast<float>(i), 5));
  }
  display.drawText(Vector(8, 5.5f), "#= :: =#  #= :: =#  #= :: =#", ov::JUSTIFY_LEFT, ov::GREEN);
}

/// Drawing on the window itself between characters, and switching to the per-character path
/// and back in the middle of the frame.
void directDrawingAndSwitching(DisplayManager& display) {
  // The scene runs once in each mode, so the caller's mode is remembered and restored instead of
  // being assumed.
  bool batching = display.getBatching();
  display.drawText(Vector(10, 15), "under the rectangle", ov::JUSTIFY_LEFT, ov::WHITE);
  sf::RectangleShape rectangle(sf::Vector2f(100, 40));
  rectangle.setFillColor(sf::Color::Magenta);
  rectangle.setPosition(150, 470);
  // The rectangle bypasses the display manager's text drawing, so the text before it must already
  // be on the window by now, or it would appear over the rectangle.
  display.getWindow()->draw(rectangle);
  display.drawText(Vector(11, 15.5f), "over the rectangle", ov::JUSTIFY_LEFT, ov::YELLOW);
  // Characters still waiting in the batch have to be drawn before the per-character ones that
  // follow, since the two texts overlap.
  display.setBatching(false);
  display.drawText(Vector(11.5f, 15.5f), "one by one", ov::JUSTIFY_LEFT, ov::BLUE);
  display.setBatching(batching);
  display.drawText(Vector(12, 15.75f), "batched again", ov::JUSTIFY_LEFT, ov::RED);
}

TEST_F(BatchDrawTest, BatchedFramesMatchThePerCharacterPath) {
  struct Scene {
    const char* name;
    std::function<void(DisplayManager&)> draw;
    // Guards against a hollow success: two blank frames would match each other, so the reference
    // must contain more than this many pixels that are not black.
    int min_drawn_pixels;
  };
  const Scene scenes[] = {
      {"full screen", [](DisplayManager& d) { fullScreen(d); }, 100000},
      {"overlapping cells", overlappingCells, 3000},
      {"shapes between characters", shapesBetweenCharacters, 8000},
      {"direct drawing and switching", directDrawingAndSwitching, 6000},
  };
  ASSERT_EQ(startDisplay(), 0);
  ASSERT_EQ(display().startShake(2, 2, 10), 0);
  ASSERT_EQ(display().presentFrame(), 0);
  // A shake offset other than zero is required before comparing, so that a path that ignores the
  // offset gives a different picture. It is read after presentFrame.
  ASSERT_NE(display().getShakeOffset().x, 0);
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    // The per-character path draws the reference first; the same scene is then drawn in batches on
    // a cleared window and must give the same frame.
    display().setBatching(false);
    window().clear();
    scene.draw(display());
    sf::Image reference = capture();
    display().setBatching(true);
    window().clear();
    scene.draw(display());
    sf::Image batched = capture();
    EXPECT_GT(pixelsNotOf(reference, sf::Color::Black), scene.min_drawn_pixels);
    expectSameFrame(batched, reference);
  }
}

TEST_F(BatchDrawTest, CharactersReachTheWindowWhenTheBatchIsFlushed) {
  ASSERT_EQ(startDisplay(), 0);
  // Reading goes through this one reference, taken before the drawing, so that fetching the window
  // again cannot influence whether characters are still pending.
  sf::RenderWindow& held = window();
  auto held_frame = [&] {
    sf::Texture texture;
    // The texture gets the window's size first, because update copies the whole window into it.
    texture.create(held.getSize().x, held.getSize().y);
    texture.update(held);
    return texture.copyToImage();
  };
  held.clear();
  EXPECT_TRUE(display().getBatching());
  ASSERT_EQ(display().drawText(Vector(10, 5), "batched", ov::JUSTIFY_LEFT, ov::WHITE), 0);
  // An empty rectangle means no pixel was drawn: drawText has returned 0 for success, yet its
  // characters are still waiting.
  EXPECT_EQ(drawnBounds(held_frame(), sf::Color::Black), sf::IntRect());
  display().flush();
  sf::IntRect flushed = drawnBounds(held_frame(), sf::Color::Black);
  EXPECT_NE(flushed, sf::IntRect());

  held.clear();
  display().setBatching(false);
  ASSERT_EQ(display().drawText(Vector(10, 5), "batched", ov::JUSTIFY_LEFT, ov::WHITE), 0);
  // Without batching the text is on the window as soon as drawText returns, with no flush, and
  // covers the same area.
  EXPECT_EQ(drawnBounds(held_frame(), sf::Color::Black), flushed);
}

TEST_F(BatchDrawTest, PresentingFlushesBeforeItClears) {
  ASSERT_EQ(startDisplay(), 0);
  ASSERT_EQ(display().presentFrame(), 0);
  ASSERT_EQ(display().drawText(Vector(10, 5), "last frame", ov::JUSTIFY_LEFT, ov::WHITE), 0);
  // The text is still pending when this call begins. If the window were cleared before the batch
  // was flushed, "last frame" would turn up in the new frame.
  ASSERT_EQ(display().presentFrame(), 0);
  EXPECT_EQ(drawnBounds(capture(), sf::Color::Black), sf::IntRect());
}

TEST_F(BatchDrawTest, RestartTakesTheNewCharacterSize) {
  ASSERT_EQ(startDisplay(), 0);
  // Drawing once before the restart lets the batch work with the old character size, so anything
  // it kept from then would show in the comparison below.
  ASSERT_EQ(display().drawText(Vector(10, 5), "Smaller", ov::JUSTIFY_LEFT, ov::WHITE), 0);
  display().shutDown();
  // The configuration is changed between shutDown and startUp, so that the new start picks up the
  // font scale.
  ov::Config::getInstance().loadConfig("font_file:" OV_FONT_PATH ",font_scale:1.0,");
  ASSERT_EQ(display().startUp(), 0);

  // The reference is drawn after the restart too, one character at a time, so both pictures are
  // expected at the new size.
  display().setBatching(false);
  window().clear();
  ASSERT_EQ(display().drawText(Vector(10, 5), "Smaller", ov::JUSTIFY_LEFT, ov::WHITE), 0);
  sf::Image reference = capture();
  display().setBatching(true);
  window().clear();
  ASSERT_EQ(display().drawText(Vector(10, 5), "Smaller", ov::JUSTIFY_LEFT, ov::WHITE), 0);
  expectSameFrame(capture(), reference);
}

}  // namespace
}  // namespace ovtest

// labels: window
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Window/Event.hpp>

#include <orvik/display/Shape.h>
#include <orvik/world/WorldManager.h>

#include "display/DisplayFixture.h"
#include "support/WindowImage.h"
#include "support/XInput.h"

namespace ovtest {
namespace {

using ov::DisplayManager;
using ov::Vector;

/// Draws frame `n` of a scripted sequence.
using Script = std::function<void(DisplayManager&, int n)>;

class FrameCacheTest : public DisplayTest {
 protected:
  unsigned long windowId() { return display().getInputWindow()->getSystemHandle(); }

  /// What the X server shows after each of `frames` presentations of `script`, every run
  /// starting alike: the view at the origin, no shake, the random generator seeded the same.
  std::vector<sf::Image> shownFrames(const Script& script, int frames, bool caching) {
    display().setCaching(caching);
    ov::WorldManager::getInstance().setView(ov::Box(Vector(0, 0), 80, 24));
    display().startShake(0, 0, 0);
    display().presentFrame();
    std::srand(11);
    std::vector<sf::Image> shown;
    for (int n = 0; n < frames; n++) {
      script(display(), n);
      display().presentFrame();
      shown.push_back(shownImage(windowId()));
    }
    return shown;
  }

  /// Presents the full screen and reads what the window shows.
  sf::Image stillFrame(int columns = 80, int rows = 24) {
    fullScreen(display(), columns, rows);
    display().presentFrame();
    return shownImage(windowId());
  }
};

/// A figure of a few rows that alternates between two drawings every other frame, and two
/// twinkling stars in opposite corners, on an otherwise empty screen.
void twinkle(DisplayManager& display, int n) {
  bool odd = n / 2 % 2 == 1;
  display.drawText(Vector(40, 9), odd ? "/\\  /\\" : "\\/  \\/", ov::JUSTIFY_CENTER, ov::YELLOW);
  display.drawText(Vector(40, 10), "( o  o )", ov::JUSTIFY_CENTER, ov::YELLOW);
  display.drawText(Vector(40, 11), odd ? " \\ -- / " : " \\ == / ", ov::JUSTIFY_CENTER, ov::YELLOW);
  display.drawChar(Vector(1, 1), odd ? '*' : ' ', ov::WHITE);
  display.drawChar(Vector(78, 22), odd ? '.' : '*', ov::WHITE);
}

/// Characters drawn in the middle of the batch whose count changes from frame to frame.
void growingText(DisplayManager& display, int n) {
  const char* const texts[] = {"A", "AB", "ABC", "AB", "", "", "ABCDEFGH"};
  display.drawText(Vector(10, 5), "before", ov::JUSTIFY_LEFT, ov::GREEN);
  display.drawText(Vector(10, 6), texts[n % 7], ov::JUSTIFY_LEFT, ov::RED);
  display.drawText(Vector(10, 7), "after", ov::JUSTIFY_LEFT, ov::BLUE);
}

/// A full screen with one cell drawn over, at another place in every frame.
void oneCellChanging(DisplayManager& display, int n) {
  const Vector places[] = {Vector(0, 0), Vector(79, 23), Vector(40, 12), Vector(79, 0), Vector(0, 23)};
  fullScreen(display);
  display.drawChar(places[n % 5], static_cast<char>('A' + n), ov::MAGENTA);
}

void shakeForAWhile(DisplayManager& display, int n) {
  if (n == 2)
    display.startShake(2, 2, 3);
  fullScreen(display);
}

void shapesInSomeFrames(DisplayManager& display, int n) {
  fullScreen(display);
  if (n != 2 && n != 3)
    return;
  ov::Shape shape;
  shape.setType(n == 2 ? ov::ShapeType::CIRCLE : ov::ShapeType::SQUARE);
  shape.setSize(40);
  shape.draw(Vector(20, 10));
  display.drawText(Vector(18, 10), "over the shape", ov::JUSTIFY_LEFT, ov::CYAN);
}

void throughTheWindowInSomeFrames(DisplayManager& display, int n) {
  fullScreen(display);
  if (n != 1 && n != 2)
    return;
  sf::RectangleShape rectangle(sf::Vector2f(200, 100));
  rectangle.setFillColor(sf::Color::Magenta);
  rectangle.setPosition(300.0f + 50.0f * static_cast<float>(n), 200);
  display.getWindow()->draw(rectangle);
}

/// The view scrolls three cells and stops while a short word walks to the right.
void viewAndWalker(DisplayManager& display, int n) {
  float scroll = static_cast<float>(std::min(n, 3));
  ov::WorldManager::getInstance().setView(ov::Box(Vector(scroll, 0), 80, 24));
  fullScreen(display);
  display.drawText(Vector(10.0f + static_cast<float>(n), 15), "walker", ov::JUSTIFY_LEFT, ov::WHITE);
}

void emptyFramesBetween(DisplayManager& display, int n) {
  if (n != 2 && n != 3)
    fullScreen(display);
}

void oneFramePerCharacter(DisplayManager& display, int n) {
  display.setBatching(n != 2);
  fullScreen(display);
  display.setBatching(true);
}

TEST_F(FrameCacheTest, CachedFramesMatchFramesDrawnInFull) {
  struct Case {
    const char* name;
    Script script;
    int frames;
  };
  const Case cases[] = {
      {"a still screen", [](DisplayManager& d, int) { fullScreen(d); }, 5},
      {"one cell changing", oneCellChanging, 7},
      {"animation frames", twinkle, 9},
      {"characters inserted and removed", growingText, 8},
      {"the shake starting and stopping", shakeForAWhile, 8},
      {"shapes", shapesInSomeFrames, 6},
      {"drawing through the window", throughTheWindowInSomeFrames, 5},
      {"a view that moves", viewAndWalker, 7},
      {"empty frames", emptyFramesBetween, 6},
      {"a frame drawn per character", oneFramePerCharacter, 5},
  };
  ASSERT_EQ(startDisplay(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<sf::Image> reference = shownFrames(c.script, c.frames, false);
    std::vector<sf::Image> cached = shownFrames(c.script, c.frames, true);
    EXPECT_GT(pixelsNotOf(reference.back(), sf::Color::Black), 500);
    for (int n = 0; n < c.frames; n++) {
      SCOPED_TRACE("frame " + std::to_string(n));
      expectSameFrame(cached[n], reference[n]);
    }
  }
}

TEST_F(FrameCacheTest, AStillFrameIsShownWholeAfterTheWindowLostItsContents) {
  ASSERT_EQ(startDisplay(), 0);
  XInput x(windowId());
  stillFrame();
  sf::Image picture = stillFrame();
  ASSERT_GT(pixelsNotOf(picture, sf::Color::Black), 100000);
  struct Change {
    const char* name;
    std::function<bool()> apply;
  };
  const Change changes[] = {
      {"covered and uncovered", [&] { return x.coverAndUncover(); }},
      {"minimized and restored", [&] { return x.minimizeAndRestore(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    ASSERT_TRUE(change.apply());
    EXPECT_GT(frameDifference(shownImage(windowId()), picture).pixels, 10000)
        << "the window kept its contents";
    expectSameFrame(stillFrame(), picture);
  }
}

// A frame that repeats what the window shows presents nothing; the next frame that differs
// shows all of it again.
TEST_F(FrameCacheTest, AStillFramePresentsNothingUntilTheFrameChanges) {
  ASSERT_EQ(startDisplay(), 0);
  XInput x(windowId());
  stillFrame();
  sf::Image picture = stillFrame();
  const int window_pixels = static_cast<int>(picture.getSize().x * picture.getSize().y);

  ASSERT_TRUE(x.paintWhite());
  EXPECT_EQ(countPixels(stillFrame(), sf::Color::White), window_pixels) << "the still frame was presented";

  fullScreen(display(), 80, 24);
  display().drawChar(Vector(40, 12), '#', ov::RED);
  display().presentFrame();
  EXPECT_LT(countPixels(shownImage(windowId()), sf::Color::White), window_pixels / 10);
  fullScreen(display(), 80, 24);
  display().presentFrame();
  expectSameFrame(shownImage(windowId()), picture);
}

// In a window resized to a size that scales the picture by 1.25 between bars, kept frames
// still match frames drawn in full.
TEST_F(FrameCacheTest, CachedFramesMatchFramesDrawnInFullInAResizedWindow) {
  ASSERT_EQ(startDisplay("window_style:resizable,"), 0);
  ASSERT_TRUE(resizeWindow({1280, 1000}));
  const Script scripts[] = {oneCellChanging, twinkle, shakeForAWhile, throughTheWindowInSomeFrames};
  for (const Script& script : scripts) {
    std::vector<sf::Image> reference = shownFrames(script, 6, false);
    std::vector<sf::Image> cached = shownFrames(script, 6, true);
    for (int n = 0; n < 6; n++) {
      SCOPED_TRACE("frame " + std::to_string(n));
      ASSERT_EQ(reference[n].getSize(), sf::Vector2u(1280, 1000));
      expectSameFrame(cached[n], reference[n]);
    }
  }
}

}  // namespace
}  // namespace ovtest

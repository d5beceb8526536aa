// labels: window
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <SFML/Window/Event.hpp>
#include <SFML/Window/VideoMode.hpp>

#include "display/DisplayFixture.h"
#include "support/WindowImage.h"
#include "support/XInput.h"

namespace ovtest {
namespace {

/// A grid of 40 x 12 cells of 10 x 18 pixels on blue, which shows the bars apart from the
/// black that an unpainted window has.
const std::string GRID = "window_horizontal_chars:40,window_vertical_chars:12,window_background_color:blue,";
const sf::Color BLUE(0, 0, 255);

std::string sized(sf::Vector2u pixels) {
  return GRID + "window_horizontal_pixels:" + std::to_string(pixels.x) +
         ",window_vertical_pixels:" + std::to_string(pixels.y) + ",";
}

class WindowFittingTest : public DisplayTest {
 protected:
  unsigned long windowId() { return display().getInputWindow()->getSystemHandle(); }

  /// Stops the display and the log, to start them again with another configuration.
  void stop() {
    display().shutDown();
    ov::LogManager::getInstance().shutDown();
  }

  /// The full grid as the window shows it, presented twice so that the kept picture is used.
  sf::Image shownGrid() {
    for (int i = 0; i < 2; i++) {
      fullScreen(display(), 40, 12);
      display().presentFrame();
    }
    return shownImage(windowId());
  }

  /// The grid drawn by a display configured at `pixels`, in a window of that size.
  sf::Image gridConfiguredAt(sf::Vector2u pixels) {
    EXPECT_EQ(startDisplay(sized(pixels)), 0);
    sf::Image shown = shownGrid();
    stop();
    return shown;
  }
};

sf::Image crop(const sf::Image& image, sf::IntRect rect) {
  sf::Image part;
  part.create(static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height));
  part.copy(image, 0, 0, rect);
  return part;
}

/// The pixels of `image` outside `rect` that are not `color`.
int outsideNotOf(const sf::Image& image, sf::IntRect rect, sf::Color color) {
  int count = 0;
  for (unsigned y = 0; y < image.getSize().y; y++)
    for (unsigned x = 0; x < image.getSize().x; x++)
      count += !rect.contains(static_cast<int>(x), static_cast<int>(y)) && image.getPixel(x, y) != color;
  return count;
}

/// The mean of the red, green and blue levels of each pixel of `rect` of `image`.
sf::Vector3f meanColor(const sf::Image& image, sf::IntRect rect) {
  sf::Vector3f sum;
  for (int y = rect.top; y < rect.top + rect.height; y++)
    for (int x = rect.left; x < rect.left + rect.width; x++) {
      sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
      sum += sf::Vector3f(c.r, c.g, c.b);
    }
  return sum / static_cast<float>(rect.width * rect.height);
}

/// The largest difference, over the cells of a 40 x 12 grid and the three channels, between
/// the mean colours of a cell in two pictures of the grid of any sizes.
float largestCellDifference(const sf::Image& a, const sf::Image& b) {
  auto cell = [](const sf::Image& image, int column, int row) {
    float width = static_cast<float>(image.getSize().x) / 40;
    float height = static_cast<float>(image.getSize().y) / 12;
    int left = static_cast<int>(std::lround(width * static_cast<float>(column)));
    int top = static_cast<int>(std::lround(height * static_cast<float>(row)));
    int right = static_cast<int>(std::lround(width * static_cast<float>(column + 1)));
    int bottom = static_cast<int>(std::lround(height * static_cast<float>(row + 1)));
    return sf::IntRect(left, top, right - left, bottom - top);
  };
  float largest = 0;
  for (int row = 0; row < 12; row++)
    for (int column = 0; column < 40; column++) {
      sf::Vector3f d = meanColor(a, cell(a, column, row)) - meanColor(b, cell(b, column, row));
      largest = std::max({largest, std::abs(d.x), std::abs(d.y), std::abs(d.z)});
    }
  return largest;
}

/// Glyph corners placed through the window's view and on the processor can round differently
/// at a glyph's edge: one level, on at most 0.1 % of the pixels (0.04 % measured).
void expectAlike(const sf::Image& frame, const sf::Image& reference) {
  ASSERT_EQ(frame.getSize(), reference.getSize());
  Difference difference = frameDifference(frame, reference);
  EXPECT_LE(difference.max_level, 1) << difference.pixels << " pixels differ";
  EXPECT_LE(difference.pixels, static_cast<int>(reference.getSize().x * reference.getSize().y / 1000));
}

// The window resized, as a window manager resizes it, to twice and three times the grid's
// size, wider and taller than its shape, and to sizes that no whole number fits: the grid is
// drawn as a display configured at the picture's size draws it, glyphs rendered at the size
// they appear, by the batch and by the per-character path alike, and the bars have the
// background colour.
//
// Against the grid drawn at the configured size and scaled, each cell's mean colour stays
// within 40 levels: SFML emboldens every glyph by a fixed pixel whatever its size, so a
// larger glyph has a little less ink for its area (30 levels at most measured), while a grid
// one cell out of place differs by 118.
TEST_F(WindowFittingTest, AResizedWindowShowsTheGridAsLargeAsFitsBetweenBars) {
  struct Case {
    sf::Vector2u window;
    const char* scaling;
    sf::IntRect picture;
  };
  const Case cases[] = {
      {{800, 432}, "any", {0, 0, 800, 432}},    {{1200, 648}, "any", {0, 0, 1200, 648}},
      {{1000, 432}, "any", {100, 0, 800, 432}}, {{400, 500}, "any", {0, 142, 400, 216}},
      {{600, 300}, "any", {22, 0, 556, 300}},   {{1000, 500}, "whole", {100, 34, 800, 432}},
  };
  const sf::Image configured = gridConfiguredAt({400, 216});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << " x " << c.window.y << ", " << c.scaling);
    sf::Image reference = gridConfiguredAt(sf::Vector2u(sf::Vector2i(c.picture.width, c.picture.height)));
    ASSERT_EQ(startDisplay(sized({400, 216}) + "window_style:resizable,window_scaling:" + c.scaling + ","),
              0);
    ASSERT_TRUE(resizeWindow(c.window));
    sf::Image shown = shownGrid();
    display().setBatching(false);
    sf::Image per_character = shownGrid();
    display().setBatching(true);
    stop();
    ASSERT_EQ(shown.getSize(), c.window);
    expectAlike(per_character, shown);
    EXPECT_EQ(outsideNotOf(shown, c.picture, BLUE), 0) << "the bars";
    expectAlike(crop(shown, c.picture), reference);
    EXPECT_LE(largestCellDifference(crop(shown, c.picture), configured), 40);
  }
}

// Full screen takes the screen's own mode, the desktop's size, and fits the grid in it; a
// window configured larger than the screen opens at the largest size of its shape that the
// screen holds, and says so.
TEST_F(WindowFittingTest, FullScreenAndAWindowLargerThanTheScreenFitTheScreen) {
  sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
  ASSERT_EQ(desktop.width, 1280u) << "the test screen";
  ASSERT_EQ(desktop.height, 1024u);
  ASSERT_EQ(startDisplay(sized({400, 216}) + "window_style:fullscreen,"), 0);
  EXPECT_EQ(display().getInputWindow()->getSize(), sf::Vector2u(1280, 1024));
  sf::Image shown = shownGrid();
  stop();
  EXPECT_EQ(outsideNotOf(shown, {0, 166, 1280, 691}, BLUE), 0);
  EXPECT_GT(pixelsNotOf(crop(shown, {0, 166, 1280, 691}), BLUE), 100000);

  ASSERT_EQ(startDisplay(sized({2560, 1600}) + "window_style:default,"), 0);
  EXPECT_EQ(display().getInputWindow()->getSize(), sf::Vector2u(1280, 800));
  EXPECT_EQ(display().getHorizontalPixels(), 2560) << "what the game sees is unchanged";
  EXPECT_TRUE(log.contains(
      "DisplayManager::startUp(): The window of (2560, 1600) pixels is larger than the screen of (1280, "
      "1024); opening it at (1280, 800)."));
  shown = shownGrid();
  stop();
  expectAlike(shown, gridConfiguredAt({1280, 800}));
}

}  // namespace
}  // namespace ovtest

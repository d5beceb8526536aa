#ifndef OV_TEST_DISPLAY_FIXTURE_H
#define OV_TEST_DISPLAY_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <orvik/core/Config.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>

#include "support/LogFile.h"
#include "support/XInput.h"

namespace ovtest {

/// Starts the log (flushing every line) and the display manager on their own, with the
/// configuration items given and the test font; stops both after the test.
class DisplayTest : public ::testing::Test {
 protected:
  ~DisplayTest() override {
    ov::DisplayManager& display_manager = ov::DisplayManager::getInstance();
    if (display_manager.isStarted() || display_manager.getWindow())
      display_manager.shutDown();
    ov::LogManager::getInstance().shutDown();
  }

  /// Loads the configuration items ("key:value,", taking precedence over the test font)
  /// and starts the log.
  void startLog(const std::string& items = "") {
    ov::Config::getInstance().loadConfig(items + "font_file:" OV_FONT_PATH ",");
    ov::LogManager& log_manager = ov::LogManager::getInstance();
    ASSERT_EQ(log_manager.startUp(), 0);
    log_manager.setFlush(true);
  }

  /// The display manager's start-up result, the log started first.
  int startDisplay(const std::string& items = "") {
    startLog(items);
    return display().startUp();
  }

  ov::DisplayManager& display() { return ov::DisplayManager::getInstance(); }

  /// Moves the window to the screen's corner and resizes it, as a window manager would, then
  /// takes its events until it has the size; false when it did not get it.
  bool resizeWindow(sf::Vector2u size) {
    sf::Window& window = *display().getInputWindow();
    XInput x(window.getSystemHandle());
    if (!x.moveWindow(0, 0) || !x.resize(size.x, size.y))
      return false;
    return pumpUntil(
        [&] {
          sf::Event event;
          while (window.pollEvent(event)) {
          }
        },
        [&] { return window.getSize() == size; });
  }

  sf::RenderWindow& window() { return *display().getWindow(); }

  /// The frame drawn so far, read back from the window before it is presented.
  sf::Image capture() {
    sf::Texture texture;
    texture.create(window().getSize().x, window().getSize().y);
    texture.update(window());
    return texture.copyToImage();
  }

  LogFile log;
};

/// The smallest rectangle holding every pixel of `image` that differs from `background`;
/// an empty rectangle when there is none.
inline sf::IntRect drawnBounds(const sf::Image& image, sf::Color background) {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  for (unsigned y = 0; y < image.getSize().y; y++) {
    for (unsigned x = 0; x < image.getSize().x; x++) {
      if (image.getPixel(x, y) == background)
        continue;
      left = std::min(left, static_cast<int>(x));
      top = std::min(top, static_cast<int>(y));
      right = std::max(right, static_cast<int>(x));
      bottom = std::max(bottom, static_cast<int>(y));
    }
  }
  if (right < 0)
    return sf::IntRect();
  return sf::IntRect(left, top, right - left + 1, bottom - top + 1);
}

/// Where two frames differ: how many pixels, and by how many levels at most in one channel.
struct Difference {
  int pixels = 0;
  int max_level = 0;
};

inline Difference frameDifference(const sf::Image& a, const sf::Image& b) {
  Difference difference;
  const sf::Uint8* pa = a.getPixelsPtr();
  const sf::Uint8* pb = b.getPixelsPtr();
  for (std::size_t i = 0; i < 4 * a.getSize().x * a.getSize().y; i += 4) {
    int level = 0;
    for (std::size_t channel = 0; channel < 4; channel++)
      level = std::max(level, std::abs(pa[i + channel] - pb[i + channel]));
    difference.pixels += level > 0;
    difference.max_level = std::max(difference.max_level, level);
  }
  return difference;
}

/// The rasterizer may round a glyph's edge differently when its corners are placed on the
/// processor rather than by a transform: one level, on at most 0.01 % of the pixels.
inline void expectSameFrame(const sf::Image& frame, const sf::Image& reference) {
  ASSERT_EQ(frame.getSize(), reference.getSize());
  Difference difference = frameDifference(frame, reference);
  EXPECT_LE(difference.max_level, 1) << difference.pixels << " pixels differ";
  EXPECT_LE(difference.pixels, static_cast<int>(reference.getSize().x * reference.getSize().y / 10000));
}

inline int pixelsNotOf(const sf::Image& image, sf::Color color) {
  int count = 0;
  for (unsigned y = 0; y < image.getSize().y; y++)
    for (unsigned x = 0; x < image.getSize().x; x++)
      count += image.getPixel(x, y) != color;
  return count;
}

/// Paints cells with plain SFML as the display's reference path does, one rectangle and one
/// bold one-character text each, in a window of the default 80 x 24 cells of 12.8 x 32 pixels:
/// the window's background a tenth of a cell left and a fifth down, a background of its own on
/// exactly the cell.
class ReferenceCells {
 public:
  explicit ReferenceCells(sf::RenderTarget& new_target) : target(new_target) {
    font.loadFromFile(OV_FONT_PATH);
    text.setFont(font);
    text.setCharacterSize(25);
    text.setStyle(sf::Text::Bold);
    rectangle.setSize(sf::Vector2f(12.8f, 32));
  }

  void cell(float column, float row, sf::Uint32 code_point, sf::Color foreground, sf::Color background) {
    paint(column, row, code_point, foreground, background, sf::Vector2f(-1.28f, 6.4f));
  }

  /// A cell with a background of its own colour, which fills exactly the cell.
  void ownCell(float column, float row, sf::Uint32 code_point, sf::Color foreground, sf::Color background) {
    paint(column, row, code_point, foreground, background, sf::Vector2f(0, 0));
  }

 private:
  void paint(float column, float row, sf::Uint32 code_point, sf::Color foreground, sf::Color background,
             sf::Vector2f background_offset) {
    sf::Vector2f anchor(column * 12.8f, row * 32);
    rectangle.setPosition(anchor + background_offset);
    rectangle.setFillColor(background);
    target.draw(rectangle);
    text.setString(sf::String(code_point));
    text.setPosition(anchor);
    text.setFillColor(foreground);
    target.draw(text);
  }

  sf::RenderTarget& target;
  sf::Font font;
  sf::Text text;
  sf::RectangleShape rectangle;
};

/// Every printable character and a few blank ones, in all engine colours and in components,
/// on every cell of a grid of 80 x 24 cells or the size given.
inline void fullScreen(ov::DisplayManager& display, int columns = 80, int rows = 24) {
  for (int y = 0; y < rows; y++) {
    for (int x = 0; x < columns; x++) {
      int n = x * 7 + y * 13;
      char ch = n % 17 == 0 ? ' ' : n % 29 == 0 ? '\t' : static_cast<char>(33 + n % 94);
      ov::Vector position(static_cast<float>(x), static_cast<float>(y));
      if (n % 5 == 0)
        display.drawChar(position, ch, static_cast<unsigned char>(x * 3), static_cast<unsigned char>(y * 10),
                         200);
      else
        display.drawChar(position, ch, static_cast<ov::Color>(n % 9));
    }
  }
}

}  // namespace ovtest

#endif

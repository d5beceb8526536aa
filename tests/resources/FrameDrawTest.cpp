// labels: window
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <orvik/display/DisplayManager.h>
#include <orvik/resources/Animation.h>
#include <orvik/resources/Sprite.h>

#include "support/Engine.h"

namespace {

/// A real window of 20 x 10 cells of 16 x 24 pixels.
class FrameDrawTest : public ovtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(startEngine("window_horizontal_pixels:320,window_vertical_pixels:240,"
                          "window_horizontal_chars:20,window_vertical_chars:10,"
                          "font_file:" OV_FONT_PATH ",\n"),
              0);
    ASSERT_NE(display().getWindow(), nullptr);
    // Presents once so that each test begins with a cleared frame.
    display().presentFrame();
  }

  ov::DisplayManager& display() { return ov::DisplayManager::getInstance(); }

  /// The frame drawn so far, read back before it is presented; presenting then clears it.
  sf::Image takeFrame() {
    sf::RenderWindow& window = *display().getWindow();
    sf::Texture texture;
    // The texture needs the window's size before the window's pixels can be copied into it.
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    display().presentFrame();
    return texture.copyToImage();
  }

  // Sizes are compared first so that memcmp() stays inside both images. Each pixel takes 4 bytes.
  static bool samePixels(const sf::Image& a, const sf::Image& b) {
    return a.getSize() == b.getSize() &&
           std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), a.getSize().x * a.getSize().y * 4) == 0;
  }

  static int countPixels(const sf::Image& image, sf::Color color) {
    int count = 0;
    for (unsigned y = 0; y < image.getSize().y; y++)
      for (unsigned x = 0; x < image.getSize().x; x++)
        count += image.getPixel(x, y) == color;
    return count;
  }
};

TEST_F(FrameDrawTest, FramesAreCentredInTheirColourAndSkipTransparentCells) {
  ov::Sprite sprite(1);
  sprite.setWidth(3);
  sprite.setHeight(2);
  sprite.setColor(ov::RED);
  sprite.setTransparency('#');
  // In rows of three this reads "X#X" above "#X#", so three cells are drawn and three skipped.
  ASSERT_EQ(sprite.addFrame(ov::Frame(3, 2, "X#X#X#")), 0);
  ov::Animation animation;
  animation.setSprite(&sprite);

  EXPECT_EQ(animation.draw(ov::Vector(5, 4)), 0);
  sf::Image drawn = takeFrame();

  // Centred on (5, 4), a 3 x 2 frame covers columns 4 to 6 and rows 3.5 and 4.5. The X cells are
  // drawn singly at those places for comparison.
  for (ov::Vector cell : {ov::Vector(4, 3.5f), ov::Vector(6, 3.5f), ov::Vector(5, 4.5f)})
    ASSERT_EQ(display().drawChar(cell, 'X', ov::RED), 0);
  sf::Image expected = takeFrame();

  // Without this, two blank images would count as a match.
  EXPECT_GT(countPixels(expected, sf::Color::Red), 0);
  EXPECT_TRUE(samePixels(drawn, expected));

  // A transparency of 0 turns skipping off.
  EXPECT_EQ(sprite.draw(0, ov::Vector(5, 4), 0), 0);
  sf::Image opaque = takeFrame();
  EXPECT_FALSE(samePixels(opaque, expected)) << "without transparency the '#' cells are drawn";

  // Nothing was drawn since the last present, so this is the blank frame to compare with.
  sf::Image empty = takeFrame();
  EXPECT_EQ(ov::Frame(2, 2, "####").draw(ov::Vector(5, 5), ov::WHITE, '#'), 0);
  EXPECT_TRUE(samePixels(takeFrame(), empty)) << "a wholly transparent frame draws nothing";
}

}  // namespace

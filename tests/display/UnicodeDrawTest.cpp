// labels: window
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/core/Utf8.h>
#include <orvik/resources/Frame.h>

#include "display/DisplayFixture.h"
#include "support/WindowImage.h"

namespace ovtest {
namespace {

using ov::Rgb;
using ov::Vector;

const sf::Color BACKGROUND = sf::Color::Black;

class UnicodeDrawTest : public DisplayTest {
 protected:
  /// What the reference painter makes of `paint` on a window cleared to the background.
  template <typename Paint>
  sf::Image reference(Paint paint) {
    window().clear(BACKGROUND);
    ReferenceCells cells(window());
    paint(cells);
    return capture();
  }

  /// What the display draws in a fresh frame.
  template <typename Draw>
  sf::Image drawn(Draw draw) {
    EXPECT_EQ(display().presentFrame(), 0);
    draw();
    return capture();
  }
};

// A sprite frame of box drawing and a block, in the sprite's colour: the block fills exactly its
// cell, and the lines of the box run unbroken from corner to corner.
TEST_F(UnicodeDrawTest, AUnicodeSpriteFrameShowsItsBoxDrawingAndBlocks) {
  ASSERT_EQ(startDisplay(), 0);
  sf::Image frame = drawn([] { ov::Frame(3, 3, "┌─┐│█│└─┘").draw(Vector(10, 5), ov::CYAN, 0); });
  // Lines two pixels thick through the middles of cells 9 and 11 across and 4 and 6 down; cell
  // (10, 5) holds the pixels from 128 to 140 across and from 160 to 191 down.
  EXPECT_EQ(drawnBounds(frame, BACKGROUND), sf::IntRect(121, 143, 27, 66));
  for (unsigned y = 160; y < 192; y++)
    for (unsigned x = 128; x < 141; x++)
      ASSERT_EQ(frame.getPixel(x, y), sf::Color::Cyan) << x << ", " << y;
  EXPECT_EQ(frame.getPixel(127, 175), BACKGROUND);
  EXPECT_EQ(frame.getPixel(141, 175), BACKGROUND);
  auto lit = [&](unsigned x, unsigned y) { return frame.getPixel(x, y) == sf::Color::Cyan; };
  for (unsigned y : {128u + 16, 192u + 16}) {  // the middle rows of the top and the bottom line
    for (unsigned x = 121; x <= 147; x++)
      EXPECT_TRUE(lit(x, y)) << x << ", " << y;
  }
  for (unsigned x : {121u, 147u}) {  // the middle columns of the left and the right line
    for (unsigned y = 144; y <= 208; y++)
      EXPECT_TRUE(lit(x, y)) << x << ", " << y;
  }
  EXPECT_TRUE(log.engineMessages().empty());
}

TEST_F(UnicodeDrawTest, AUtf8StringTakesOneCellPerCharacterInItsColours) {
  ASSERT_EQ(startDisplay(), 0);
  const sf::Color gold(230, 190, 40);
  const sf::Color navy(10, 20, 90);
  const std::u32string text = U"Ωμέγα · café";
  sf::Image frame = drawn([&] {
    display().drawText(Vector(20, 8), ov::encodeUtf8(text), ov::JUSTIFY_CENTER, Rgb(230, 190, 40),
                       Rgb(10, 20, 90));
  });
  sf::Image expected = reference([&](ReferenceCells& cells) {
    for (std::size_t i = 0; i < text.size(); i++)
      cells.ownCell(20.0f - 6 + static_cast<float>(i), 8, text[i], gold, navy);
  });
  expectSameFrame(frame, expected);
  // The background fills the row of cells from column 14 and row 8, and nothing below it.
  EXPECT_EQ(frame.getPixel(180, 8 * 32), navy);
  EXPECT_EQ(frame.getPixel(179, 9 * 32 - 1), navy);
  EXPECT_EQ(frame.getPixel(180, 9 * 32), BACKGROUND);
}

TEST_F(UnicodeDrawTest, EachMalformedSequenceOfAStringIsOneReplacementCharacter) {
  ASSERT_EQ(startDisplay(), 0);
  sf::Image bad = drawn([&] {
    display().drawText(Vector(5, 5),
                       "a\xE2\x94"
                       "b\xFF\xC0\xAF",
                       ov::JUSTIFY_LEFT, ov::WHITE);
  });
  sf::Image replaced = drawn([&] {
    display().drawText(Vector(5, 5),
                       "a\xEF\xBF\xBD"
                       "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
                       ov::JUSTIFY_LEFT, ov::WHITE);
  });
  expectSameFrame(bad, replaced);
  EXPECT_NE(drawnBounds(bad, BACKGROUND), sf::IntRect());
}

TEST_F(UnicodeDrawTest, AGlyphMissingFromTheFontShowsTheReplacementAndIsLoggedOnce) {
  ASSERT_EQ(startDisplay(), 0);
  sf::Image missing = drawn([&] {
    display().drawChar(Vector(4, 4), U'\u4E2D', ov::YELLOW);
    display().drawChar(Vector(6, 4), U'\u4E2D', ov::YELLOW);
    display().drawChar(Vector(8, 4), char32_t(0x110000), ov::YELLOW);
  });
  display().presentFrame();
  display().drawChar(Vector(4, 4), U'\u4E2D', ov::YELLOW);
  sf::Image replacement = drawn([&] {
    for (float x : {4.0f, 6.0f, 8.0f})
      display().drawChar(Vector(x, 4), ov::REPLACEMENT_CHARACTER, ov::YELLOW);
  });
  expectSameFrame(missing, replacement);
  EXPECT_EQ(
      log.engineMessages(),
      (std::vector<std::string>{
          "DisplayManager::drawChar(): Warning! No glyph for U+4E2D in the font; drawing U+FFFD instead.",
          "DisplayManager::drawChar(): Warning! No glyph for U+110000 in the font; drawing U+FFFD "
          "instead."}));
}

TEST_F(UnicodeDrawTest, TheCharFormsDrawWhatTheyDrewBeforeEvenBeyondAscii) {
  ASSERT_EQ(startDisplay(), 0);
  // A byte beyond ASCII is no character the locale knows: the font's own empty glyph, as
  // ever, and no log line.
  sf::Image byte = drawn([&] { display().drawChar(Vector(4, 4), static_cast<char>(0xE9), ov::WHITE); });
  sf::Image expected = reference([&](ReferenceCells& cells) {
    cells.cell(4, 4, sf::String(static_cast<char>(0xE9), std::locale())[0], sf::Color::White, BACKGROUND);
  });
  expectSameFrame(byte, expected);
  EXPECT_TRUE(log.engineMessages().empty());
}

/// A full screen of box drawing, blocks, Greek and Cyrillic, each cell in its own colours.
void unicodeScreen(ov::DisplayManager& display, int columns = 80, int rows = 24) {
  const std::u32string glyphs = U"─│┌┐└┘├┤┬┴┼═║╔╗╚╝░▒▓█▀▄▌▐■□▲▼◆○●←↑→↓αβγδΩжЖщЯ";
  for (int y = 0; y < rows; y++)
    for (int x = 0; x < columns; x++)
      display.drawChar(Vector(static_cast<float>(x), static_cast<float>(y)),
                       glyphs[(x * 7 + y * 3) % glyphs.size()],
                       Rgb(static_cast<unsigned char>(x * 3), static_cast<unsigned char>(255 - y * 9), 200),
                       Rgb(static_cast<unsigned char>(y * 10), 20, static_cast<unsigned char>(x * 2)));
}

TEST_F(UnicodeDrawTest, BatchedAndCachedUnicodeFramesMatchThePerCharacterPath) {
  ASSERT_EQ(startDisplay(), 0);
  display().setBatching(false);
  sf::Image per_character = drawn([&] { unicodeScreen(display()); });
  display().setBatching(true);
  display().setCaching(false);
  sf::Image batched = drawn([&] { unicodeScreen(display()); });
  expectSameFrame(batched, per_character);

  // The frame cache keeps the picture: the second and third presentations of the same
  // screen come from it, and the X server shows the same pixels.
  display().setCaching(true);
  for (int i = 0; i < 3; i++) {
    ASSERT_EQ(display().presentFrame(), 0);
    unicodeScreen(display());
  }
  ASSERT_EQ(display().presentFrame(), 0);
  sf::Image shown = shownImage(display().getInputWindow()->getSystemHandle());
  expectSameFrame(shown, per_character);
}

// A window resized to twice its size draws Unicode cells in their colours as a display
// configured at that size does, glyphs rendered at the size they appear.
TEST_F(UnicodeDrawTest, AResizedWindowDrawsUnicodeCellsAsAtItsSize) {
  const std::string grid = "window_horizontal_chars:40,window_vertical_chars:12,window_horizontal_pixels:";
  auto shownScreen = [&] {
    for (int i = 0; i < 2; i++) {
      unicodeScreen(display(), 40, 12);
      EXPECT_EQ(display().presentFrame(), 0);
    }
    return shownImage(display().getInputWindow()->getSystemHandle());
  };
  auto stop = [&] {
    display().shutDown();
    ov::LogManager::getInstance().shutDown();
  };
  ASSERT_EQ(startDisplay(grid + "800,window_vertical_pixels:432,"), 0);
  sf::Image reference = shownScreen();
  stop();
  ASSERT_EQ(startDisplay(grid + "400,window_vertical_pixels:216,window_style:resizable,"), 0);
  ASSERT_TRUE(resizeWindow({800, 432}));
  sf::Image shown = shownScreen();
  ASSERT_EQ(shown.getSize(), reference.getSize());
  Difference difference = frameDifference(shown, reference);
  EXPECT_LE(difference.max_level, 1) << difference.pixels << " pixels differ";
  EXPECT_LE(difference.pixels, 800 * 432 / 1000);
}

}  // namespace
}  // namespace ovtest

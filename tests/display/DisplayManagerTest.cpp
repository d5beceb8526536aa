// labels: window
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

#include "display/DisplayFixture.h"
#include "support/WindowImage.h"

namespace ovtest {
namespace {

using ov::Vector;

// Sizes are compared first so that std::equal reads no further than either buffer holds. SFML
// stores four bytes per pixel, hence the factor 4.
bool sameImage(const sf::Image& a, const sf::Image& b) {
  if (a.getSize() != b.getSize())
    return false;
  const sf::Uint8* pa = a.getPixelsPtr();
  return std::equal(pa, pa + 4 * a.getSize().x * a.getSize().y, b.getPixelsPtr());
}

/// True when some pixel of the two cells from `cell` (80 x 24 cells of 12.8 x 32) is `color`.
bool cellsHold(const sf::Image& image, Vector cell, sf::Color color) {
  // Cell (10, 5) starts at pixel (128, 160), so the scan covers x 128 to 153 and y 160 to 199. The
  // 26 columns are 2 x 12.8 rounded up, and the 40 rows reach 8 pixels below the cell. getPixel
  // does no bounds check: on the 80 x 24 grid, a whole cell has to lie at column 78 and row 22 at
  // most.
  unsigned left = static_cast<unsigned>(cell.getX() * 12.8f);
  unsigned top = static_cast<unsigned>(cell.getY() * 32);
  for (unsigned y = top; y < top + 40; y++)
    for (unsigned x = left; x < left + 26; x++)
      if (image.getPixel(x, y) == color)
        return true;
  return false;
}

// Carries no method name, because drawChar, drawText and presentFrame are all expected to log this
// same line.
const char* const NOT_STARTED = "DisplayManager not started!";

// The cell size follows from the configured values: 800 / 100 gives 8 pixels across and 600 / 30
// gives 20 down. The log has to stay empty, so a normal start may not report anything as an engine
// message.
TEST_F(DisplayTest, OpensTheConfiguredWindowQuietly) {
  ASSERT_EQ(startDisplay("window_horizontal_pixels:800,window_vertical_pixels:600,"
                         "window_horizontal_chars:100,window_vertical_chars:30,"),
            0);
  EXPECT_TRUE(display().isStarted());
  ASSERT_NE(display().getWindow(), nullptr);
  EXPECT_EQ(window().getSize(), sf::Vector2u(800, 600));
  EXPECT_EQ(display().getHorizontalChars(), 100);
  EXPECT_EQ(display().getVerticalChars(), 30);
  EXPECT_FLOAT_EQ(ov::cellWidth(), 8.0f);
  EXPECT_FLOAT_EQ(ov::cellHeight(), 20.0f);
  EXPECT_TRUE(log.engineMessages().empty());
}

// The expected picture is drawn with plain SFML into the same window, so both glyphs go through
// the same rendering and can be compared byte for byte.
TEST_F(DisplayTest, GlyphIsBoldAtTheScaledSizeOnTheCellsPixel) {
  ASSERT_EQ(startDisplay(), 0);
  ASSERT_EQ(display().presentFrame(), 0);
  ASSERT_EQ(display().drawChar(Vector(10, 5), 'M', ov::RED), 0);
  sf::Image drawn = capture();

  // Wipes the glyph drawn through the display, otherwise the reference would be painted on top of
  // it and hide a difference.
  window().clear(sf::Color::Black);
  sf::Font font;
  ASSERT_TRUE(font.loadFromFile(OV_FONT_PATH));
  sf::Text reference("M", font, 25);
  reference.setStyle(sf::Text::Bold);
  reference.setFillColor(sf::Color::Red);
  // Cell (10, 5) in pixels: 10 x 12.8 = 128 and 5 x 32 = 160.
  reference.setPosition(128, 160);
  window().draw(reference);
  sf::Image expected = capture();

  // Two blank images would also be equal, so the glyph's presence and place are checked before the
  // comparison.
  EXPECT_NE(drawnBounds(drawn, sf::Color::Black), sf::IntRect());
  EXPECT_TRUE(cellsHold(drawn, Vector(10, 5), sf::Color::Red));
  EXPECT_TRUE(sameImage(drawn, expected));
}

TEST_F(DisplayTest, BackgroundCellIsShiftedATenthLeftAndAFifthDown) {
  ASSERT_EQ(startDisplay("window_background_color:blue,"), 0);
  ASSERT_EQ(display().presentFrame(), 0);
  EXPECT_EQ(drawnBounds(capture(), sf::Color::Blue), sf::IntRect());

  // After presentFrame the whole frame is blue, and a blue cell would not show on it. On white,
  // the cell is all that differs, and a space adds no glyph pixels of its own.
  window().clear(sf::Color::White);
  ASSERT_EQ(display().drawChar(Vector(10, 5), ' ', ov::WHITE), 0);
  sf::Image image = capture();
  // The cell spans x 126.72 to 139.52 and y 166.4 to 198.4: these whole pixels.
  EXPECT_EQ(drawnBounds(image, sf::Color::White), sf::IntRect(127, 166, 13, 32));
  EXPECT_EQ(image.getPixel(133, 180), sf::Color::Blue);
}

// Drawing order decides what is visible: the background of cell 11 is painted after the glyph of
// cell 10 and cuts off what reaches into it.
TEST_F(DisplayTest, LaterCellsPaintOverTheEdgeOfEarlierGlyphs) {
  ASSERT_EQ(startDisplay(), 0);
  ASSERT_EQ(display().presentFrame(), 0);
  ASSERT_EQ(display().drawChar(Vector(10, 5), 'W', ov::WHITE), 0);
  // Measured before the second cell is drawn. capture() leaves the frame as it is, so the next
  // drawChar still lands beside this glyph.
  sf::IntRect alone = drawnBounds(capture(), sf::Color::Black);
  ASSERT_EQ(display().drawChar(Vector(11, 5), ' ', ov::WHITE), 0);
  sf::IntRect covered = drawnBounds(capture(), sf::Color::Black);
  // The next cell starts at x 139.52: the glyph keeps pixel column 139 and loses the rest.
  EXPECT_GT(alone.left + alone.width, 141);
  // left + width is the first column past the drawn pixels, so 140 means that column 139 is the
  // last one left.
  EXPECT_EQ(covered.left + covered.width, 140);
}

TEST_F(DisplayTest, CharactersTakeTheirColour) {
  ASSERT_EQ(startDisplay(), 0);
  ASSERT_EQ(display().presentFrame(), 0);
  // The seven glyphs stand in columns 2, 6, 10 and so on to 26. cellsHold scans two cells, so with
  // four between them it cannot find a neighbour's colour.
  const ov::Color colors[] = {ov::RED, ov::GREEN, ov::YELLOW, ov::BLUE, ov::MAGENTA, ov::CYAN, ov::WHITE};
  for (int i = 0; i < 7; i++)
    ASSERT_EQ(display().drawChar(Vector(2.0f + 4.0f * i, 5), 'M', colors[i]), 0);
  ASSERT_EQ(display().drawChar(Vector(2, 10), 'M', 10, 200, 30), 0);
  // CUSTOM given without components, and the value 9 cast to a colour, are both drawn in white
  // rather than refused.
  ASSERT_EQ(display().drawChar(Vector(6, 10), 'M', ov::CUSTOM), 0);
  ASSERT_EQ(display().drawChar(Vector(10, 10), 'M', static_cast<ov::Color>(9)), 0);
  sf::Image image = capture();
  for (int i = 0; i < 7; i++)
    EXPECT_TRUE(cellsHold(image, Vector(2.0f + 4.0f * i, 5), ov::colorToSFML(colors[i]))) << i;
  EXPECT_TRUE(cellsHold(image, Vector(2, 10), sf::Color(10, 200, 30)));
  EXPECT_TRUE(cellsHold(image, Vector(6, 10), sf::Color::White));
  EXPECT_TRUE(cellsHold(image, Vector(10, 10), sf::Color::White));
}

// The start column is the given one less half the length for centred text, with the half rounded
// down, and less the full length for right-justified text. Five characters centred on 10 start at
// 10 - 2 = 8, four also at 8, and four right-justified at 10 - 4 = 6. The unknown justification 7
// is treated as left.
TEST_F(DisplayTest, TextIsDrawnCharacterByCharacterFromItsJustifiedStart) {
  struct Case {
    std::string text;
    ov::Justification justification;
    float start_x;
  };
  const Case cases[] = {
      {"ABCDE", ov::JUSTIFY_LEFT, 10},
      {"ABCDE", ov::JUSTIFY_CENTER, 8},
      {"ABCD", ov::JUSTIFY_CENTER, 8},
      {"ABCD", ov::JUSTIFY_RIGHT, 6},
      {"AB", static_cast<ov::Justification>(7), 10},
  };
  ASSERT_EQ(startDisplay(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " justified " + std::to_string(c.justification));
    // Presenting clears the frame, so the text and the single characters are each drawn on an
    // empty one and nothing from the previous case is left over.
    ASSERT_EQ(display().presentFrame(), 0);
    EXPECT_EQ(display().drawText(Vector(10, 5), c.text, c.justification, ov::GREEN), 0);
    sf::Image text = capture();
    ASSERT_EQ(display().presentFrame(), 0);
    for (size_t i = 0; i < c.text.size(); i++)
      display().drawChar(Vector(c.start_x + static_cast<float>(i), 5), c.text[i], ov::GREEN);
    sf::Image characters = capture();
    EXPECT_NE(drawnBounds(text, sf::Color::Black), sf::IntRect());
    EXPECT_TRUE(sameImage(text, characters));
  }
}

// Empty text counts as success: the result is 0, not -1, and the frame keeps its background.
TEST_F(DisplayTest, EmptyTextDrawsNothing) {
  ASSERT_EQ(startDisplay(), 0);
  ASSERT_EQ(display().presentFrame(), 0);
  EXPECT_EQ(display().drawText(Vector(10, 5), "", ov::JUSTIFY_CENTER, ov::WHITE), 0);
  EXPECT_EQ(drawnBounds(capture(), sf::Color::Black), sf::IntRect());
}

TEST_F(DisplayTest, PresentShowsTheFrameAndClearsForTheNext) {
  ASSERT_EQ(startDisplay("window_background_color:blue,"), 0);
  ASSERT_EQ(display().presentFrame(), 0);
  ASSERT_EQ(display().drawChar(Vector(10, 5), 'M', ov::RED), 0);
  // Read before presenting, because presentFrame clears the frame. The copy tells where the glyph
  // was and which pixels to look for in the window.
  sf::Image drawn = capture();
  sf::IntRect glyph = drawnBounds(drawn, sf::Color::Blue);
  ASSERT_NE(glyph, sf::IntRect());
  ASSERT_EQ(display().presentFrame(), 0);
  EXPECT_EQ(drawnBounds(capture(), sf::Color::Blue), sf::IntRect());
  // Glyph edges are blended with the background, so the search looks for a pixel of pure red. The
  // first one found decides the test, and reaching the end of the loops means there was none to
  // check.
  for (int y = glyph.top; y < glyph.top + glyph.height; y++)
    for (int x = glyph.left; x < glyph.left + glyph.width; x++)
      if (drawn.getPixel(x, y) == sf::Color::Red) {
        EXPECT_EQ(shownImage(window().getSystemHandle()).getPixel(x, y), sf::Color::Red);
        return;
      }
  ADD_FAILURE() << "no pure red pixel in the glyph";
}

TEST_F(DisplayTest, ShakeMovesGlyphsButNotTheirCells) {
  ASSERT_EQ(startDisplay(), 0);
  // Draws without presenting, so the shake offset set by the last presentFrame holds for several
  // pictures. A glyph shows up on black and the cell of a space on white.
  auto draw_frame = [&](sf::Color clear_color, char ch) {
    window().clear(clear_color);
    display().drawChar(Vector(10, 5), ch, ov::WHITE);
    return capture();
  };
  ASSERT_EQ(display().presentFrame(), 0);
  sf::Image still_glyph = draw_frame(sf::Color::Black, 'M');
  sf::Image still_cell = draw_frame(sf::Color::White, ' ');

  // A scale of 0 leaves no randomness: the offset is exactly (1, 1). One frame is enough, since
  // both shaken pictures are taken before the next presentFrame.
  ASSERT_EQ(display().startShake(0, 0, 1), 0);
  ASSERT_EQ(display().presentFrame(), 0);
  ASSERT_EQ(display().getShakeOffset(), sf::Vector2i(1, 1));
  sf::Image shaken_glyph = draw_frame(sf::Color::Black, 'M');
  sf::Image shaken_cell = draw_frame(sf::Color::White, ' ');

  EXPECT_TRUE(sameImage(still_cell, shaken_cell));
  sf::IntRect still = drawnBounds(still_glyph, sf::Color::Black);
  ASSERT_NE(still, sf::IntRect());
  EXPECT_EQ(drawnBounds(shaken_glyph, sf::Color::Black),
            sf::IntRect(still.left + 1, still.top + 1, still.width, still.height));
  // Equal bounds do not prove equal glyphs, so each pixel is compared with the one a step right
  // and down. ASSERT stops at the first mismatch instead of reporting hundreds.
  for (int y = still.top; y < still.top + still.height; y++)
    for (int x = still.left; x < still.left + still.width; x++)
      ASSERT_EQ(shaken_glyph.getPixel(x + 1, y + 1), still_glyph.getPixel(x, y)) << x << "," << y;
}

// The offset changes in presentFrame, not in startShake. A shake of three frames therefore shows
// after presentations one to three, and the fourth sets it back to (0, 0).
TEST_F(DisplayTest, ShakeLastsItsFramesThenStops) {
  ASSERT_EQ(startDisplay(), 0);
  ASSERT_EQ(display().startShake(0, 0, 3), 0);
  std::vector<sf::Vector2i> offsets;
  for (int frame = 0; frame < 5; frame++) {
    ASSERT_EQ(display().presentFrame(), 0);
    offsets.push_back(display().getShakeOffset());
  }
  std::vector<sf::Vector2i> expected = {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {0, 0}};
  EXPECT_EQ(offsets, expected);
}

TEST_F(DisplayTest, ShakeOffsetsSpanTheirScale) {
  ASSERT_EQ(startDisplay(), 0);
  // A fixed seed makes the run repeatable. The 60 frames have to produce every possible offset at
  // least once, as the sets are compared whole.
  std::srand(42);
  ASSERT_EQ(display().startShake(2, 1, 60), 0);
  std::set<int> xs, ys;
  for (int frame = 0; frame < 60; frame++) {
    ASSERT_EQ(display().presentFrame(), 0);
    xs.insert(display().getShakeOffset().x);
    ys.insert(display().getShakeOffset().y);
  }
  // The offsets lie around 1 in steps of two, from 1 - scale to 1 + scale: scale 2 gives -1, 1 and
  // 3, and scale 1 gives 0 and 2.
  EXPECT_EQ(xs, (std::set<int>{-1, 1, 3}));
  EXPECT_EQ(ys, (std::set<int>{0, 2}));
}

TEST_F(DisplayTest, ShakeRefusesNegativeAndHugeValuesAndKeepsTheRunningOne) {
  ASSERT_EQ(startDisplay(), 0);
  // This one-frame shake is still waiting for its first presentFrame while the calls below are
  // refused. Had one of them replaced it, the last two presentations would not give (1, 1) and
  // then (0, 0).
  ASSERT_EQ(display().startShake(0, 0, 1), 0);
  EXPECT_EQ(display().startShake(-1, 0, 5), -1);
  EXPECT_EQ(display().startShake(0, -2, 5), -1);
  EXPECT_EQ(display().startShake(0, 0, -1), -1);
  // Just past the limit, which the expected message shows as 10001. The next call tries the
  // largest int, where arithmetic on the scale could overflow.
  EXPECT_EQ(display().startShake(ov::MAX_SHAKE_SCALE + 1, 0, 5), -1);
  EXPECT_EQ(display().startShake(2147483647, 2147483647, 5), -1);
  std::vector<std::string> expected = {
      "DisplayManager::startShake(): Error! Shake (-1, 0) pixels for 5 frames refused.",
      "DisplayManager::startShake(): Error! Shake (0, -2) pixels for 5 frames refused.",
      "DisplayManager::startShake(): Error! Shake (0, 0) pixels for -1 frames refused.",
      "DisplayManager::startShake(): Error! Shake (10001, 0) pixels for 5 frames refused.",
      "DisplayManager::startShake(): Error! Shake (2147483647, 2147483647) pixels for 5 frames refused.",
  };
  EXPECT_EQ(log.engineMessages(), expected);
  ASSERT_EQ(display().presentFrame(), 0);
  EXPECT_EQ(display().getShakeOffset(), sf::Vector2i(1, 1));
  ASSERT_EQ(display().presentFrame(), 0);
  EXPECT_EQ(display().getShakeOffset(), sf::Vector2i(0, 0));
}

// Headless counts as started, so the grid size is known. Drawing and presenting return -1 as they
// do before startUp, but without the log line, since having no window is intended here.
TEST_F(DisplayTest, HeadlessKnowsTheGridButDrawsNothingQuietly) {
  ASSERT_EQ(startDisplay("headless:true,window_horizontal_chars:100,window_vertical_chars:30,"), 0);
  EXPECT_TRUE(display().isStarted());
  EXPECT_EQ(display().getWindow(), nullptr);
  EXPECT_EQ(display().getHorizontalChars(), 100);
  EXPECT_EQ(display().getVerticalChars(), 30);
  EXPECT_EQ(display().drawChar(Vector(1, 1), 'a', ov::RED), -1);
  EXPECT_EQ(display().drawChar(Vector(1, 1), 'a', 1, 2, 3), -1);
  EXPECT_EQ(display().drawText(Vector(1, 1), "abc", ov::JUSTIFY_LEFT, ov::RED), -1);
  EXPECT_EQ(display().presentFrame(), -1);
  EXPECT_TRUE(log.engineMessages().empty());
}

// Headless is enough, because the conversions need only the configured sizes. Results are not
// rounded to whole pixels: half a cell across is 6.4.
TEST_F(DisplayTest, CellsConvertToPixelsAndBack) {
  ASSERT_EQ(startDisplay("headless:true,"), 0);
  EXPECT_FLOAT_EQ(ov::cellWidth(), 12.8f);
  EXPECT_FLOAT_EQ(ov::cellHeight(), 32.0f);
  Vector pixels = ov::spacesToPixels(Vector(10, 5));
  EXPECT_FLOAT_EQ(pixels.getX(), 128.0f);
  EXPECT_FLOAT_EQ(pixels.getY(), 160.0f);
  Vector spaces = ov::pixelsToSpaces(Vector(640, 384));
  EXPECT_FLOAT_EQ(spaces.getX(), 50.0f);
  EXPECT_FLOAT_EQ(spaces.getY(), 12.0f);
  Vector fraction = ov::spacesToPixels(Vector(0.5f, 0.25f));
  EXPECT_FLOAT_EQ(fraction.getX(), 6.4f);
  EXPECT_FLOAT_EQ(fraction.getY(), 8.0f);
}

TEST_F(DisplayTest, DrawingOutsideTheStartedSpanFailsWithALogLine) {
  // The log is started on its own here, because the first round of calls has to run before the
  // display is started.
  startLog();
  auto draw_everything = [&] {
    EXPECT_EQ(display().drawChar(Vector(1, 1), 'a', ov::RED), -1);
    EXPECT_EQ(display().drawChar(Vector(1, 1), 'a', 1, 2, 3), -1);
    EXPECT_EQ(display().drawText(Vector(1, 1), "abc", ov::JUSTIFY_LEFT, ov::RED), -1);
    EXPECT_EQ(display().presentFrame(), -1);
  };
  draw_everything();
  ASSERT_EQ(display().startUp(), 0);
  display().shutDown();
  EXPECT_EQ(display().getWindow(), nullptr);
  EXPECT_FALSE(display().isStarted());
  draw_everything();
  // Four refused calls before startUp and four after shutDown make eight lines. The list is
  // compared whole, so startUp and shutDown may not add messages of their own.
  EXPECT_EQ(log.engineMessages(), std::vector<std::string>(8, NOT_STARTED));
}

// The second call reports success and keeps the same window object, so pointers handed out earlier
// stay valid. Only a log line tells that it did nothing.
TEST_F(DisplayTest, SecondStartUpChangesNothing) {
  ASSERT_EQ(startDisplay(), 0);
  sf::RenderWindow* first = display().getWindow();
  EXPECT_EQ(display().startUp(), 0);
  EXPECT_EQ(display().getWindow(), first);
  EXPECT_EQ(log.engineMessages(), std::vector<std::string>{"DisplayManager::startUp(): Already started."});
}

// The window is opened before the font is loaded, so a failed start can leave one behind. shutDown
// has to release it even though isStarted() is false.
TEST_F(DisplayTest, MissingFontFailsStartUpAndLeavesTheWindowToShutDown) {
  EXPECT_EQ(startDisplay("font_file:/nonexistent/none.ttf,"), -1);
  EXPECT_FALSE(display().isStarted());
  EXPECT_NE(display().getWindow(), nullptr);
  EXPECT_EQ(display().presentFrame(), -1);
  std::vector<std::string> expected = {
      "DisplayManager::startUp(): Error! Cannot open font file '/nonexistent/none.ttf' (No such file or directory).",
      "DisplayManager::startUp(): Unable to load font from file '/nonexistent/none.ttf'.", NOT_STARTED};
  EXPECT_EQ(log.engineMessages(), expected);
  display().shutDown();
  EXPECT_EQ(display().getWindow(), nullptr);
}

TEST_F(DisplayTest, NoDisplayFailsStartUpInsteadOfAborting) {
  // Copied into a string, because the pointer from getenv may no longer be valid once the
  // environment changes.
  std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  int result = startDisplay();
  // Restored before any check, so that a failing one cannot leave later tests in this process
  // without a display.
  setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(display().getWindow(), nullptr);
  std::vector<std::string> expected = {
      "DisplayManager::startUp(): Error! No display to open a window on (DISPLAY is not set).",
      "DisplayManager::startUp(): Unable to allocate window!"};
  EXPECT_EQ(log.engineMessages(), expected);
}

}  // namespace
}  // namespace ovtest

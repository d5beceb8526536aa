// labels: window
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <climits>
#include <string>
#include <vector>

#include <orvik/core/EventView.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/display/ViewObject.h>
#include <orvik/world/WorldManager.h>

#include "support/Engine.h"
#include "support/WindowImage.h"

namespace {

using ov::Vector;
using ov::ViewObject;

// Tests that compare pixels start the engine with this font setting. Those that call startEngine()
// without it check state, or count on drawing to fail.
const char WINDOW_CONFIG[] = "font_file:" OV_FONT_PATH ",\n";

// One expected character at a place in the grid. The coordinates are floats because some standard
// locations fall between columns, such as 80 / 6 = 13.33.
struct Cell {
  float x;
  float y;
  char ch;
};

// The drawing tests work by comparison: a label is drawn and its frame taken, then the same
// characters are drawn one by one through the display manager and that frame is taken too. The two
// match only if each starts from a cleared window, which startWindow() and takeFrame() see to.
class ViewObjectTest : public ovtest::EngineTest {
 protected:
  // Starts the engine with a window whose frame is cleared for drawing; false when it failed.
  bool startWindow() {
    if (startEngine(WINDOW_CONFIG) != 0)
      return false;
    ov::DisplayManager::getInstance().getWindow()->clear();
    return true;
  }

  // A view object of the world, which owns it.
  ViewObject* makeLabel(const std::string& label) {
    ViewObject* p_label = new ViewObject;
    p_label->setViewString(label);
    return p_label;
  }

  // The log's messages written by view objects.
  std::vector<std::string> viewObjectMessages() {
    std::vector<std::string> found;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    for (const std::string& message : log.messages())
      if (message.rfind("ViewObject::", 0) == 0)
        found.push_back(message);
    return found;
  }

  // The frame drawn so far; the window is cleared afterwards.
  sf::Image takeFrame() {
    // The picture must be copied before the clear, which would wipe what was drawn.
    sf::Image frame = ovtest::windowImage();
    ov::DisplayManager::getInstance().getWindow()->clear();
    return frame;
  }

  // The frame that drawing `cells` in this order, one character each, gives.
  sf::Image frameOf(const std::vector<Cell>& cells, ov::Color color) {
    for (const Cell& cell : cells)
      ov::DisplayManager::getInstance().drawChar(Vector(cell.x, cell.y), cell.ch, color);
    // Taking the frame also clears the window, so a loop can go straight on to its next label.
    return takeFrame();
  }
};

bool sameImage(const sf::Image& a, const sf::Image& b) {
  // The sizes must agree before the bytes are compared, since std::equal reads as many bytes from
  // the second image as the first one has.
  if (a.getSize() != b.getSize())
    return false;
  const sf::Uint8* pa = a.getPixelsPtr();
  // SFML keeps four bytes per pixel, red, green, blue and alpha, so the range ends 4 * width *
  // height bytes on.
  return std::equal(pa, pa + 4 * a.getSize().x * a.getSize().y, b.getPixelsPtr());
}

// The characters of `text` from column `first` on row `y`.
void addRow(std::vector<Cell>& cells, float first, float y, const std::string& text) {
  // Each byte becomes one cell, so the text must be ASCII; the UTF-8 label test draws its
  // reference with drawText() instead.
  for (size_t i = 0; i < text.size(); i++)
    cells.push_back({first + i, y, text[i]});
}

TEST_F(ViewObjectTest, StartsAsASpectralTopLayerLabelAtTopCentre) {
  ASSERT_EQ(startEngine(), 0);
  ViewObject* p_label = makeLabel("");
  EXPECT_EQ(p_label->getType(), "ViewObject");
  EXPECT_EQ(p_label->getSolidness(), ov::Solidness::SPECTRAL);
  EXPECT_EQ(p_label->getAltitude(), 4);
  // Row 1, not row 0, because the label starts with a border, whose top line takes the row above.
  EXPECT_EQ(p_label->getPosition(), Vector(40, 1));
  EXPECT_EQ(p_label->getLocation(), ov::ViewObjectLocation::TOP_CENTER);
  EXPECT_TRUE(p_label->getBorder());
  EXPECT_TRUE(p_label->getDrawValue());
  EXPECT_EQ(p_label->getValue(), 0);
  EXPECT_EQ(p_label->getColor(), ov::WHITE);
  // A new label counts every one of these attributes as modified, although no setter but the one
  // for the view string has been called.
  for (ov::ViewObjectAttribute attribute :
       {ov::ViewObjectAttribute::VIEW_STRING, ov::ViewObjectAttribute::VALUE, ov::ViewObjectAttribute::BORDER,
        ov::ViewObjectAttribute::COLOR, ov::ViewObjectAttribute::LOCATION,
        ov::ViewObjectAttribute::DRAW_VALUE})
    EXPECT_TRUE(p_label->isModified(attribute)) << static_cast<int>(attribute);
}

TEST_F(ViewObjectTest, AUtf8LabelIsFramedByItsCharactersInItsOwnColours) {
  ASSERT_TRUE(startWindow());
  const ov::Rgb gold(250, 200, 40);
  const ov::Rgb navy(20, 30, 90);
  ViewObject* p_label = makeLabel("Ωμέγα");
  p_label->setDrawValue(false);
  p_label->setPosition(Vector(40, 12));
  p_label->setColor(gold);
  p_label->setBackgroundColor(navy);
  // A colour given as RGB is reported as CUSTOM by getColor(); the levels themselves come from
  // getColorRgb().
  EXPECT_EQ(p_label->getColor(), ov::CUSTOM);
  EXPECT_EQ(p_label->getColorRgb(), gold);
  EXPECT_EQ(p_label->draw(), 0);
  sf::Image drawn = takeFrame();

  ov::DisplayManager& display = ov::DisplayManager::getInstance();
  // Five characters and a space on each side make seven columns, 37 to 43 around column 40, with
  // the bars at 36 and 44. Counting the ten bytes of the UTF-8 text instead would make the frame
  // too wide.
  display.drawText(Vector(37, 12), " Ωμέγα ", ov::JUSTIFY_LEFT, gold, navy);
  display.drawText(Vector(37, 11), "-------", ov::JUSTIFY_LEFT, gold, navy);
  display.drawText(Vector(37, 13), "-------", ov::JUSTIFY_LEFT, gold, navy);
  display.drawChar(Vector(36, 12), U'|', gold, navy);
  display.drawChar(Vector(44, 12), U'|', gold, navy);
  EXPECT_TRUE(sameImage(drawn, takeFrame()));
  // Cells are 12.8 by 32 pixels, so column 36 starts at 460.8 and the sample is at (461, 385),
  // just inside the left bar's cell. The next two samples, one column to the left and one row
  // below at the corner, must have stayed black.
  EXPECT_EQ(drawn.getPixel(static_cast<unsigned>(36 * 12.8f + 1), 12 * 32 + 1), navy.toSFML());
  EXPECT_EQ(drawn.getPixel(static_cast<unsigned>(35 * 12.8f + 1), 12 * 32 + 1), sf::Color::Black);
  EXPECT_EQ(drawn.getPixel(static_cast<unsigned>(36 * 12.8f + 1), 13 * 32 + 1), sf::Color::Black);

  // A named colour replaces the custom levels as well, so no gold is left behind.
  p_label->setColor(ov::WHITE);
  EXPECT_EQ(p_label->getColorRgb(), ov::Rgb(255, 255, 255));
}

TEST_F(ViewObjectTest, NineLocationsOnAnEightyByTwentyFourView) {
  ASSERT_TRUE(startWindow());
  struct Case {
    ov::ViewObjectLocation location;
    float x;
    float y_with_border;
    float y_without_border;
  };
  // The outer columns are at one sixth and five sixths of the width, 13.33 and 66.67, so these
  // labels are drawn at fractional positions.
  const float left = 80.0f / 6, right = 80.0f * 5 / 6;
  // With a border, the top and bottom rows move one row inwards, to 1 and 22, so that the frame's
  // lines fit on rows 0 and 23. The centre rows are 12 with a border and 11 without.
  const Case cases[] = {
      {ov::ViewObjectLocation::TOP_LEFT, left, 1, 0},
      {ov::ViewObjectLocation::TOP_CENTER, 40, 1, 0},
      {ov::ViewObjectLocation::TOP_RIGHT, right, 1, 0},
      {ov::ViewObjectLocation::CENTER_LEFT, left, 12, 11},
      {ov::ViewObjectLocation::CENTER_CENTER, 40, 12, 11},
      {ov::ViewObjectLocation::CENTER_RIGHT, right, 12, 11},
      {ov::ViewObjectLocation::BOTTOM_LEFT, left, 22, 23},
      {ov::ViewObjectLocation::BOTTOM_CENTER, 40, 22, 23},
      {ov::ViewObjectLocation::BOTTOM_RIGHT, right, 22, 23},
  };
  ViewObject* p_label = makeLabel("X");
  p_label->setDrawValue(false);
  for (const Case& c : cases) {
    for (bool border : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << "location " << static_cast<int>(c.location) << ", border " << border);
      float y = border ? c.y_with_border : c.y_without_border;
      // The border is set before the location, as the row that setLocation() picks depends on it.
      p_label->setBorder(border);
      EXPECT_EQ(p_label->setLocation(c.location), 0);
      EXPECT_EQ(p_label->getLocation(), c.location);
      EXPECT_FLOAT_EQ(p_label->getPosition().getX(), c.x);
      EXPECT_FLOAT_EQ(p_label->getPosition().getY(), y);

      EXPECT_EQ(p_label->draw(), 0);
      sf::Image drawn = takeFrame();
      std::vector<Cell> expected;
      if (border) {
        // The frame is one space wider than the text on each side, so for X at column 40 the row
        // runs from 39 to 41 and the bars stand at 38 and 42.
        addRow(expected, c.x - 1, y, " X ");
        addRow(expected, c.x - 1, y - 1, "---");
        addRow(expected, c.x - 1, y + 1, "---");
        expected.push_back({c.x - 2, y, '|'});
        expected.push_back({c.x + 2, y, '|'});
      } else {
        expected.push_back({c.x, y, 'X'});
      }
      // Two empty frames would be equal too, so this makes sure that something was drawn.
      EXPECT_GT(ovtest::countPixels(drawn, sf::Color::White), 0);
      EXPECT_TRUE(sameImage(drawn, frameOf(expected, ov::WHITE)));
    }
  }
}

TEST_F(ViewObjectTest, BorderedLabelWithValueDrawsItsFrameButNoCorners) {
  ASSERT_TRUE(startWindow());
  ViewObject* p_label = makeLabel("Score");
  p_label->setColor(ov::YELLOW);
  p_label->setLocation(ov::ViewObjectLocation::CENTER_CENTER);
  // The last argument false means that 3 replaces the value instead of being added to it. The
  // event is handed straight to the label, without the world manager.
  ov::EventView score("Score", 3, false);
  p_label->eventHandler(&score);

  EXPECT_EQ(p_label->draw(), 0);
  sf::Image drawn = takeFrame();
  std::vector<Cell> expected;
  // The text "Score 3" has seven characters, nine with its padding, and so covers columns 36 to 44
  // around 40. The bars follow at 35 and 45, and as no cell is expected at the four corners, a
  // corner drawn there would fail the comparison.
  addRow(expected, 36, 12, " Score 3 ");
  addRow(expected, 36, 11, "---------");
  addRow(expected, 36, 13, "---------");
  expected.push_back({35, 12, '|'});
  expected.push_back({45, 12, '|'});
  EXPECT_GT(ovtest::countPixels(drawn, sf::Color::Yellow), 0);
  EXPECT_TRUE(sameImage(drawn, frameOf(expected, ov::YELLOW)));
}

TEST_F(ViewObjectTest, BareLabelDrawsOnlyItsViewString) {
  ASSERT_TRUE(startWindow());
  ViewObject* p_label = makeLabel("Score");
  p_label->setBorder(false);
  p_label->setDrawValue(false);
  p_label->setPosition(Vector(40, 12));

  EXPECT_EQ(p_label->draw(), 0);
  sf::Image drawn = takeFrame();
  std::vector<Cell> expected;
  // Without a border there is no padding either: five characters centred on column 40 start at 38.
  addRow(expected, 38, 12, "Score");
  EXPECT_GT(ovtest::countPixels(drawn, sf::Color::White), 0);
  EXPECT_TRUE(sameImage(drawn, frameOf(expected, ov::WHITE)));
}

TEST_F(ViewObjectTest, DrawingAddsUpTheDisplaysFailures) {
  ASSERT_EQ(startEngine(), 0);
  ViewObject* p_label = makeLabel("Score");
  // The text, the lines above and below and the two side bars each add -1, which makes -5. Without
  // the border just the text is left, hence -1.
  EXPECT_EQ(p_label->draw(), -5);
  p_label->setBorder(false);
  EXPECT_EQ(p_label->draw(), -1);
}

TEST_F(ViewObjectTest, BorderMovesOnlyALabelAtAStandardLocation) {
  ASSERT_EQ(startEngine(), 0);
  ViewObject* p_label = makeLabel("Score");
  p_label->setLocation(ov::ViewObjectLocation::TOP_LEFT);
  p_label->setBorder(false);
  // Taking the border off moves the label from row 1 to row 0, as it is still tied to its standard
  // location.
  EXPECT_EQ(p_label->getPosition(), Vector(80.0f / 6, 0));
  EXPECT_EQ(p_label->getLocation(), ov::ViewObjectLocation::TOP_LEFT);

  // Setting the position it already has does not untie the label from its location.
  p_label->setPosition(p_label->getPosition());
  EXPECT_EQ(p_label->getLocation(), ov::ViewObjectLocation::TOP_LEFT);

  // A different position does untie it, so turning the border on again must leave the label at (5,
  // 5).
  p_label->setPosition(Vector(5, 5));
  EXPECT_EQ(p_label->getLocation(), ov::ViewObjectLocation::UNDEFINED_LOCATION);
  p_label->setBorder(true);
  EXPECT_EQ(p_label->getPosition(), Vector(5, 5));
}

TEST_F(ViewObjectTest, LocationOutOfRangeIsReportedAndIgnored) {
  ASSERT_EQ(startEngine(), 0);
  ViewObject* p_label = makeLabel("Score");
  p_label->setLocation(ov::ViewObjectLocation::BOTTOM_LEFT);
  for (int location : {9, -1}) {
    EXPECT_EQ(p_label->setLocation(static_cast<ov::ViewObjectLocation>(location)), -1);
    EXPECT_EQ(p_label->getLocation(), ov::ViewObjectLocation::BOTTOM_LEFT);
    // Row 22 is the bottom row for a label with a border, so the refused calls have moved nothing.
    EXPECT_EQ(p_label->getPosition(), Vector(80.0f / 6, 22));
  }
  // The filter on view object messages keeps lines logged by other parts of the engine out of this
  // exact comparison.
  EXPECT_EQ(
      viewObjectMessages(),
      (std::vector<std::string>{"ViewObject::setLocation(): Warning! Location out of range (9). Ignored.",
                                "ViewObject::setLocation(): Warning! Location out of range (-1). Ignored."}));
}

TEST_F(ViewObjectTest, ViewEventsSetOrChangeTheValueOfLabelsWithTheirTag) {
  ASSERT_EQ(startEngine(), 0);
  ViewObject* p_score = makeLabel("Score");
  ViewObject* p_lives = makeLabel("Lives");
  ov::WorldManager& world_manager = ov::WorldManager::getInstance();

  struct Case {
    const char* tag;
    int value;
    bool delta;
    int handled;
    int score_after;
  };
  // The rows build on each other, as the label keeps its value: 3 is set, 4 added to give 7, then
  // 0 and -10 to give -3. A tag in another case is not handled and changes nothing. At the limits
  // the sum stays put instead of wrapping: INT_MIN - 1 gives INT_MIN, and INT_MAX + INT_MAX gives
  // INT_MAX.
  const Case cases[] = {
      {"Score", 3, false, 1, 3},
      {"Score", 4, true, 1, 7},
      {"Score", 0, true, 1, 7},
      {"Score", -10, true, 1, -3},
      {"score", 9, false, 0, -3},
      {"Score", INT_MIN, false, 1, INT_MIN},
      {"Score", -1, true, 1, INT_MIN},
      {"Score", INT_MAX, false, 1, INT_MAX},
      {"Score", INT_MAX, true, 1, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " " << c.value << " delta " << c.delta);
    ov::EventView event(c.tag, c.value, c.delta);
    EXPECT_EQ(p_score->eventHandler(&event), c.handled);
    EXPECT_EQ(p_score->getValue(), c.score_after);
  }

  ov::EventView lives(p_lives->getViewString(), 2, false);
  // The result is 2 although one label has this tag, so it does not count the labels whose value
  // changed.
  EXPECT_EQ(world_manager.onEvent(&lives), 2);
  EXPECT_EQ(p_lives->getValue(), 2);
  EXPECT_EQ(p_score->getValue(), INT_MAX);

  // An event can carry the view event's type without being an EventView. The handler must turn it
  // down, since a plain Event has no tag, value or delta to read.
  ov::Event impostor;
  impostor.setType(ov::VIEW_EVENT);
  EXPECT_EQ(p_score->eventHandler(&impostor), 0);
}

}  // namespace

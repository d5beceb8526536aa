#include <gtest/gtest.h>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/EventView.h>
#include <orvik/display/Button.h>
#include <orvik/input/InputManager.h>

#include "support/CountingButton.h"
#include "support/Engine.h"

namespace {

using ov::MouseAction;
using ov::Vector;
using ovtest::CountingButton;

ov::EventMouse mouseAt(MouseAction action, Vector where) {
  ov::EventMouse event;
  event.setMouseAction(action);
  event.setMousePosition(where);
  return event;
}

class ButtonTest : public ovtest::EngineTest {
 protected:
  void SetUp() override { ASSERT_EQ(startEngine(), 0); }
};

TEST_F(ButtonTest, StartsAsAFramedWhiteButtonInTheCentre) {
  CountingButton* p_button = new CountingButton;
  EXPECT_EQ(p_button->getType(), "Button");
  EXPECT_EQ(p_button->getViewString(), "button");
  EXPECT_EQ(p_button->getLocation(), ov::ViewObjectLocation::CENTER_CENTER);
  EXPECT_EQ(p_button->getPosition(), Vector(40, 12));
  EXPECT_TRUE(p_button->getBorder());
  EXPECT_FALSE(p_button->getDrawValue());
  EXPECT_EQ(p_button->getColor(), ov::WHITE);
  EXPECT_EQ(p_button->getHighlightColor(), ov::RED);
  EXPECT_EQ(p_button->getDefaultColor(), ov::WHITE);
  EXPECT_TRUE(p_button->isModified(ov::ButtonAttribute::HIGHLIGHT_COLOR));
  EXPECT_TRUE(p_button->isModified(ov::ButtonAttribute::DEFAULT_COLOR));
}

// A character drawn at x covers the cell from x to x + 1, and a label centred at 40 starts
// length / 2 cells left of it: the pointer is over exactly those cells, and the frame's row
// above and below and column on either side, their right and bottom edges excluded.
TEST_F(ButtonTest, PointerIsOverTheCellsTheButtonDraws) {
  struct Case {
    const char* label;
    bool border;
    bool draw_value;
    float x;
    float y;
    bool over;
  };
  const Case cases[] = {
      // " Attack " framed: cells 35 to 44 of rows 11 to 13.
      {"Attack", true, false, 35, 11, true},        {"Attack", true, false, 44.99f, 13.99f, true},
      {"Attack", true, false, 34.99f, 12, false},   {"Attack", true, false, 45, 12, false},
      {"Attack", true, false, 40, 10.99f, false},   {"Attack", true, false, 40, 14, false},
      // "Attack" alone: cells 37 to 42 of row 12.
      {"Attack", false, false, 37, 12, true},       {"Attack", false, false, 42.99f, 12.99f, true},
      {"Attack", false, false, 36.99f, 12.5f, false}, {"Attack", false, false, 43, 12.5f, false},
      {"Attack", false, false, 40, 11.99f, false},  {"Attack", false, false, 40, 13, false},
      // An odd length puts its middle character on the position: cells 38 to 42.
      {"Fight", false, false, 38, 12, true},        {"Fight", false, false, 42.99f, 12, true},
      {"Fight", false, false, 37.99f, 12, false},   {"Fight", false, false, 43, 12, false},
      // A drawn value is drawn, and takes the pointer: "HP 0" covers cells 38 to 41.
      {"HP", false, true, 41.5f, 12.5f, true},      {"HP", false, true, 42, 12.5f, false},
      // Nothing drawn, nothing to point at.
      {"", false, false, 40, 12, false},            {"", false, false, 40, 12.5f, false},
      // Lengths are counted in characters: "Épée!!" framed takes the cells of "Attack" framed.
      {"Épée!!", true, false, 35, 11, true},        {"Épée!!", true, false, 44.99f, 13.99f, true},
      {"Épée!!", true, false, 34.99f, 12, false},   {"Épée!!", true, false, 45, 12, false},
  };
  CountingButton* p_button = new CountingButton;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.label << "' border " << c.border << " value " << c.draw_value
                                    << " at " << c.x << "," << c.y);
    p_button->setViewString(c.label);
    p_button->setBorder(c.border);
    p_button->setDrawValue(c.draw_value);
    p_button->setPosition(Vector(40, 12));
    ov::EventMouse event = mouseAt(MouseAction::MOVED, Vector(c.x, c.y));
    EXPECT_EQ(p_button->mouseOverButton(&event), c.over);
  }
}

TEST_F(ButtonTest, MouseEventsRecolourAndAClickOverTheLabelCallsOnClick) {
  CountingButton* p_button = new CountingButton;
  p_button->setHighlightColor(ov::GREEN);
  p_button->setDefaultColor(ov::BLUE);
  const Vector over(40, 12), away(60, 12);
  struct Step {
    MouseAction action;
    Vector where;
    ov::Color color_after;
    int clicks_after;
  };
  const Step steps[] = {
      {MouseAction::MOVED, over, ov::GREEN, 0},   {MouseAction::MOVED, away, ov::BLUE, 0},
      {MouseAction::CLICKED, over, ov::GREEN, 1}, {MouseAction::PRESSED, over, ov::GREEN, 1},
      {MouseAction::CLICKED, away, ov::BLUE, 1},  {MouseAction::PRESSED, over, ov::GREEN, 1},
  };
  ov::InputManager& input_manager = ov::InputManager::getInstance();
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "action " << static_cast<int>(step.action) << " at "
                                    << step.where.getX());
    ov::EventMouse event = mouseAt(step.action, step.where);
    EXPECT_EQ(input_manager.onEvent(&event), 1);
    EXPECT_EQ(p_button->getColor(), step.color_after);
    EXPECT_EQ(p_button->clicks, step.clicks_after);
  }
}

TEST_F(ButtonTest, IgnoresEverythingButTheMouse) {
  CountingButton* p_button = new CountingButton;
  p_button->setColor(ov::CYAN);
  ov::EventView view(p_button->getViewString(), 5, false);
  ov::EventKeyboard key;
  for (const ov::Event* p_event : {static_cast<const ov::Event*>(&view), static_cast<const ov::Event*>(&key)})
    EXPECT_EQ(p_button->eventHandler(p_event), 0);
  EXPECT_EQ(p_button->getValue(), 0);
  EXPECT_EQ(p_button->getColor(), ov::CYAN);
  EXPECT_EQ(p_button->clicks, 0);
}

}  // namespace

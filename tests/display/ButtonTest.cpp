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

TEST_F(ButtonTest, PointerIsOverTheLabelAndItsFrameEdgesIncluded) {
  struct Case {
    const char* label;
    bool border;
    float x;
    float y;
    bool over;
  };
  const Case cases[] = {
      {"Attack", true, 35, 10.5f, true},    {"Attack", true, 45, 13.5f, true},
      {"Attack", true, 34.99f, 12, false},  {"Attack", true, 45.01f, 12, false},
      {"Attack", true, 40, 10.49f, false},  {"Attack", true, 40, 13.51f, false},
      {"Attack", false, 37, 11.5f, true},   {"Attack", false, 43, 12.5f, true},
      {"Attack", false, 36.99f, 12, false}, {"Attack", false, 40, 12.51f, false},
      {"", false, 40, 11.5f, true},         {"", false, 40, 12.5f, true},
      {"", false, 40.01f, 12, false},       {"", false, 39.99f, 12, false},
      {"Épée!!", true, 35, 12, true},       {"Épée!!", true, 34.99f, 12, false},
      {"Épée!!", true, 45.01f, 12, false},
  };
  CountingButton* p_button = new CountingButton;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.label << "' border " << c.border << " at " << c.x << ","
                                    << c.y);
    p_button->setViewString(c.label);
    p_button->setBorder(c.border);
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

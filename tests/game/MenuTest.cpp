/*
 * These tests build menu objects directly in a headless game and check them through return values,
 * log lines and simulated mouse input. Button positions are read from the log, while clicks and
 * mouse moves go through the same input path as play. Expected coordinates are in view cells, so
 * they depend on the size of the view.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CharacterButton.h"
#include "EndTurnButton.h"
#include "GameFixture.h"
#include "MenuButton.h"
#include "MenuGuide.h"
#include "Princess.h"

namespace {

class MenuTest : public ovtest::GameTest {
 protected:
  void SetUp() override { startHeadless(); }
};

TEST_F(MenuTest, GuideHoldsFiftyButtons) {
  MenuGuide* p_guide = new MenuGuide;
  std::vector<MenuButton*> buttons;
  // One button more than the guide accepts is made, so that indexes 0 to 49 fill it and index 50
  // meets the full guide.
  for (int i = 0; i < 51; i++)
    buttons.push_back(new MenuButton);
  for (int i = 0; i < 50; i++)
    EXPECT_EQ(p_guide->addButton(buttons[i]), 0);
  EXPECT_EQ(p_guide->addButton(buttons[50]), -1);
  EXPECT_EQ(p_guide->getButton(0), buttons[0]);
  EXPECT_EQ(p_guide->getButton(49), buttons[49]);
  EXPECT_EQ(p_guide->getButton(50), nullptr);
  EXPECT_EQ(log.count("MenuGuide | addButton() sucess."), 50);
  EXPECT_EQ(log.count("MenuGuide | addButton() failure."), 1);
}

TEST_F(MenuTest, CharacterButtonLaysOutTheFourMovesInTenthsOfTheView) {
  Princess* p_princess = new Princess;
  new CharacterButton(p_princess);
  const std::vector<std::string> expected = {
      "MenuButton | setLocation() x = 8.0, y = 2.4.",  "MenuGuide | addButton() sucess.",
      "MenuButton | setLocation() x = 24.0, y = 2.4.", "MenuGuide | addButton() sucess.",
      "MenuButton | setLocation() x = 8.0, y = 4.8.",  "MenuGuide | addButton() sucess.",
      "MenuButton | setLocation() x = 24.0, y = 4.8.", "MenuGuide | addButton() sucess.",
  };
  // The whole log is compared, so each button has to be placed before it joins the guide, row by
  // row from the left.
  EXPECT_EQ(gameLines(), expected);
  // "Caliburn" is drawn in cells 4 to 11 of the row from 2.4 to 3.4.
  const float hits[][2] = {{4, 2.41f}, {11.99f, 2.41f}, {4, 3.39f}, {11.99f, 3.39f}, {8, 2.9f}};
  for (const auto& at : hits) {
    // Clearing the move before each click keeps a hit from passing on the choice left by the one
    // before.
    p_princess->setMove(0);
    clickAt(at[0], at[1]);
    EXPECT_EQ(p_princess->selectedMove, 1) << "Caliburn's label at " << at[0] << "," << at[1];
  }
  // One reset serves four misses, each just past a different edge: x = 12.0 is already outside,
  // while 11.99 was a hit.
  p_princess->setMove(0);
  for (const auto& at : {std::pair(3.99f, 2.9f), std::pair(12.0f, 2.9f), std::pair(8.0f, 2.39f),
                         std::pair(8.0f, 3.41f)})
    clickAt(at.first, at.second);
  EXPECT_EQ(p_princess->selectedMove, 0);
  clickAt(24, 5.3f);
  EXPECT_EQ(p_princess->selectedMove, 4);
}

TEST_F(MenuTest, ButtonsTakeTheirColoursFromTheMouse) {
  EndTurnButton* p_end_turn = new EndTurnButton;
  EXPECT_EQ(p_end_turn->getViewString(), "End Turn");
  EXPECT_EQ(p_end_turn->getColor(), ov::WHITE) << "until the first mouse event";
  ov::EventMouse move;
  move.setMouseAction(ov::MouseAction::MOVED);
  move.setMousePosition(ov::Vector(1, 1));
  ov::InputManager::getInstance().onEvent(&move);
  // Cell (1, 1) is off the button. This step has to come first, since the button starts out white
  // and the later white would otherwise prove nothing.
  EXPECT_EQ(p_end_turn->getColor(), ov::RED);
  move.setMousePosition(ov::Vector(40, 4.1f));
  ov::InputManager::getInstance().onEvent(&move);
  EXPECT_EQ(p_end_turn->getColor(), ov::WHITE);
  EXPECT_EQ(p_end_turn->getType(), "MenuButton");
  EXPECT_FALSE(p_end_turn->getBorder());
}

}  // namespace

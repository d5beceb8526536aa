// labels: window input
#include <gtest/gtest.h>

#include <orvik/display/Button.h>

#include "input/InputFixture.h"
#include "support/CountingButton.h"
#include "support/WindowImage.h"

namespace {

using ovtest::CountingButton;

class ButtonInputTest : public ovtest::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // A failed ASSERT in the base SetUp() returns only from there, so it is asked about before the
    // button is made.
    if (HasFatalFailure())
      return;
    p_button = new CountingButton;
    p_button->setViewString("Attack");
  }

  void TearDown() override {
    // Button 1 is let go even when a test stopped between press and release; x may be null if the
    // set-up failed.
    if (x)
      x->buttonUp(1);
  }

  // How many pixels of the button, drawn on a cleared frame, have the colour.
  int drawnPixels(sf::Color color) {
    window->clear();
    p_button->draw();
    return ovtest::countPixels(ovtest::windowImage(), color);
  }

  CountingButton* p_button = nullptr;
};

TEST_F(ButtonInputTest, HighlightsUnderThePointerAndAPressClicksOnce) {
  // The button's frame spans cells 35 to 45 of row 12, pixels 448 to 576 by 384 to 416.
  ASSERT_TRUE(x->moveTo(10, 10));
  // Cells are 12.8 x 32 pixels here, so this is column 40, row 12, inside the frame.
  ASSERT_TRUE(x->moveTo(512, 400));
  ASSERT_TRUE(stepUntil([this] { return p_button->getColor() == ov::RED; }));
  EXPECT_GT(drawnPixels(sf::Color::Red), 0);
  EXPECT_EQ(drawnPixels(sf::Color::White), 0);
  EXPECT_EQ(p_button->clicks, 0);

  ASSERT_TRUE(x->buttonDown(1));
  ASSERT_TRUE(stepUntil([this] { return p_button->clicks > 0; }));
  // Five steps with the button held and five after its release: neither may add a click.
  for (int i = 0; i < 5; i++)
    step();
  ASSERT_TRUE(x->buttonUp(1));
  for (int i = 0; i < 5; i++)
    step();
  EXPECT_EQ(p_button->clicks, 1);

  // 600 / 32 is row 18, below the button.
  ASSERT_TRUE(x->moveTo(512, 600));
  ASSERT_TRUE(stepUntil([this] { return p_button->getColor() == ov::WHITE; }));
  EXPECT_EQ(drawnPixels(sf::Color::Red), 0);
  EXPECT_GT(drawnPixels(sf::Color::White), 0);
  EXPECT_EQ(p_button->clicks, 1);
}

}  // namespace

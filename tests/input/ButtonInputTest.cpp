// labels: window input
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <optional>

#include "display/Button.h"
#include "display/DisplayManager.h"
#include "input/InputManager.h"
#include "support/Engine.h"
#include "support/XInput.h"

namespace {

const char WINDOW_CONFIG[] = "window_title:OrvikButtonTest,\nfont_file:" OV_FONT_PATH ",\n";

class CountingButton : public ov::Button {
 public:
  void onClick() override { clicks++; }
  int clicks = 0;
};

class ButtonInputTest : public ovtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(startEngine(WINDOW_CONFIG), 0);
    window = ov::DisplayManager::getInstance().getWindow();
    ASSERT_NE(window, nullptr);
    x.emplace(*window);
    ASSERT_TRUE(x->focus());
    p_button = new CountingButton;
    p_button->setViewString("Attack");
  }

  void TearDown() override { x->buttonUp(1); }

  void step() { ov::InputManager::getInstance().getInput(); }

  bool stepUntil(const std::function<bool()>& done) {
    return ovtest::pumpUntil([this] { step(); }, done);
  }

  // How many pixels of the button, drawn on a cleared frame, have the colour.
  int drawnPixels(sf::Color color) {
    window->clear();
    p_button->draw();
    sf::Texture texture;
    texture.create(window->getSize().x, window->getSize().y);
    texture.update(*window);
    sf::Image image = texture.copyToImage();
    int count = 0;
    for (unsigned y = 0; y < image.getSize().y; y++)
      for (unsigned x = 0; x < image.getSize().x; x++)
        count += image.getPixel(x, y) == color;
    return count;
  }

  sf::RenderWindow* window = nullptr;
  std::optional<ovtest::XInput> x;
  CountingButton* p_button = nullptr;
};

TEST_F(ButtonInputTest, HighlightsUnderThePointerAndAPressClicksOnce) {
  // The button's frame spans cells 35 to 45 of row 12, pixels 448 to 576 by 384 to 416.
  ASSERT_TRUE(x->moveTo(10, 10));
  ASSERT_TRUE(x->moveTo(512, 400));
  ASSERT_TRUE(stepUntil([this] { return p_button->getColor() == ov::RED; }));
  EXPECT_GT(drawnPixels(sf::Color::Red), 0);
  EXPECT_EQ(drawnPixels(sf::Color::White), 0);
  EXPECT_EQ(p_button->clicks, 0);

  ASSERT_TRUE(x->buttonDown(1));
  ASSERT_TRUE(stepUntil([this] { return p_button->clicks > 0; }));
  for (int i = 0; i < 5; i++)
    step();
  ASSERT_TRUE(x->buttonUp(1));
  for (int i = 0; i < 5; i++)
    step();
  EXPECT_EQ(p_button->clicks, 1);

  ASSERT_TRUE(x->moveTo(512, 600));
  ASSERT_TRUE(stepUntil([this] { return p_button->getColor() == ov::WHITE; }));
  EXPECT_EQ(drawnPixels(sf::Color::Red), 0);
  EXPECT_GT(drawnPixels(sf::Color::White), 0);
  EXPECT_EQ(p_button->clicks, 1);
}

}  // namespace

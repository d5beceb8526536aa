// labels: window input
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <orvik/core/EventMouse.h>
#include <orvik/world/Object.h>

#include "input/InputFixture.h"
#include "support/CountingButton.h"

namespace {

using ov::MouseAction;
using ovtest::CountingButton;

// Notes where the last click was delivered, in cells.
class Pointer : public ov::Object {
 public:
  Pointer() { registerInterest(ov::MOUSE_EVENT); }

  int eventHandler(const ov::Event* p_e) override {
    auto p_mouse = dynamic_cast<const ov::EventMouse*>(p_e);
    if (!p_mouse)
      return 0;
    if (p_mouse->getMouseAction() == MouseAction::CLICKED)
      click = p_mouse->getMousePosition();
    return 1;
  }

  std::optional<ov::Vector> click;
};

// A grid of 40 x 12 cells of 10 x 18 pixels in a window that can be resized.
class FittedInputTest : public ovtest::InputTest {
 protected:
  std::string config() const override {
    return "font_file:" OV_FONT_PATH
           ",\nwindow_horizontal_pixels:400,\nwindow_vertical_pixels:216,\nwindow_horizontal_chars:40,\n"
           "window_vertical_chars:12,\nwindow_style:resizable,\n";
  }

  void SetUp() override {
    InputTest::SetUp();
    if (!HasFatalFailure())
      p_pointer = new Pointer;
  }

  void TearDown() override {
    if (x)
      x->buttonUp(1);
  }

  /// Resizes the window as a window manager would and steps until the engine has its size.
  bool resizeTo(sf::Vector2u size) {
    return x->moveWindow(0, 0) && x->resize(size.x, size.y) &&
           stepUntil([&] { return window->getSize() == size; });
  }

  /// Clicks at a pixel of the window and steps until the click has been delivered.
  std::optional<ov::Vector> clickAt(sf::Vector2i pixel) {
    p_pointer->click.reset();
    if (!x->moveTo(pixel.x, pixel.y) || !x->click(1) ||
        !stepUntil([&] { return p_pointer->click.has_value(); }))
      return std::nullopt;
    return p_pointer->click;
  }

  Pointer* p_pointer = nullptr;
};

/// The window pixel in the middle of a cell of a grid shown as `picture`.
sf::Vector2i cellCentre(sf::IntRect picture, int column, int row) {
  return sf::Vector2i(
      picture.left + static_cast<int>((column + 0.5f) * static_cast<float>(picture.width) / 40),
      picture.top + static_cast<int>((row + 0.5f) * static_cast<float>(picture.height) / 12));
}

// Real X clicks at cell centres of a window resized to twice the grid, wider and taller than
// its shape and to a size no whole number fits land on those cells; a click in a bar is
// delivered at a position outside the grid, left of or above it for the left and top bars,
// which no cell holds.
TEST_F(FittedInputTest, ClicksLandOnTheCellUnderThePointerAtAnySize) {
  struct Case {
    sf::Vector2u window;
    sf::IntRect picture;
  };
  const Case cases[] = {
      {{800, 432}, {0, 0, 800, 432}},
      {{1000, 432}, {100, 0, 800, 432}},
      {{400, 500}, {0, 142, 400, 216}},
      {{600, 300}, {22, 0, 556, 300}},
  };
  const sf::Vector2i cells[] = {{0, 0}, {39, 11}, {17, 5}, {3, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << " x " << c.window.y);
    ASSERT_TRUE(resizeTo(c.window));
    for (sf::Vector2i cell : cells) {
      std::optional<ov::Vector> at = clickAt(cellCentre(c.picture, cell.x, cell.y));
      ASSERT_TRUE(at.has_value());
      EXPECT_EQ(static_cast<int>(std::floor(at->getX())), cell.x) << "row " << cell.y;
      EXPECT_EQ(static_cast<int>(std::floor(at->getY())), cell.y) << "column " << cell.x;
    }
    if (c.picture.left > 0) {
      std::optional<ov::Vector> in_bar = clickAt({c.picture.left / 2, 200});
      ASSERT_TRUE(in_bar.has_value());
      EXPECT_LT(in_bar->getX(), 0);
      in_bar = clickAt({c.picture.left + c.picture.width + c.picture.left / 2, 200});
      ASSERT_TRUE(in_bar.has_value());
      EXPECT_GE(in_bar->getX(), 40);
    }
    if (c.picture.top > 0) {
      std::optional<ov::Vector> in_bar = clickAt({200, c.picture.top / 2});
      ASSERT_TRUE(in_bar.has_value());
      EXPECT_LT(in_bar->getY(), 0);
    }
  }
}

// In a window twice as wide as the grid's shape, the button in the middle of the grid lights
// up under the pointer, goes dark when the pointer moves into a bar, and takes a click.
TEST_F(FittedInputTest, AButtonAnswersThePointerThroughTheFitting) {
  CountingButton* p_button = new CountingButton;
  p_button->setViewString("Attack");
  ASSERT_TRUE(resizeTo({1000, 432}));
  sf::IntRect picture(100, 0, 800, 432);
  sf::Vector2i middle = cellCentre(picture, static_cast<int>(p_button->getPosition().getX()),
                                   static_cast<int>(p_button->getPosition().getY()));
  ASSERT_TRUE(x->moveTo(middle.x, middle.y));
  ASSERT_TRUE(stepUntil([&] { return p_button->getColor() == ov::RED; }));
  ASSERT_TRUE(x->moveTo(50, middle.y));
  ASSERT_TRUE(stepUntil([&] { return p_button->getColor() == ov::WHITE; }));
  EXPECT_EQ(p_button->clicks, 0);
  ASSERT_TRUE(clickAt(middle).has_value());
  EXPECT_EQ(p_button->clicks, 1);
}

}  // namespace

// labels: window input
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include <orvik/core/EventMouse.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/input/InputManager.h>
#include <orvik/world/WorldManager.h>

#include "CharacterButton.h"
#include "EndTurnButton.h"
#include "EventEndTurn.h"
#include "GameFixture.h"
#include "Princess.h"
#include "support/WindowImage.h"
#include "support/XInput.h"

namespace {

/// Counts the turns the end-turn button asks for, and notes each click the input manager
/// delivers.
class Listener : public ov::Object {
 public:
  Listener() {
    setSolidness(ov::Solidness::SPECTRAL);
    registerInterest(END_TURN_EVENT);
    registerInterest(ov::MOUSE_EVENT);
  }

  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() == END_TURN_EVENT)
      turns++;
    auto p_mouse = dynamic_cast<const ov::EventMouse*>(p_e);
    if (p_mouse && p_mouse->getMouseAction() == ov::MouseAction::CLICKED)
      clicks++;
    return 1;
  }

  int turns = 0;
  int clicks = 0;
};

/// Window pixels from `first` to `last`, both included.
struct Span {
  int first;
  int last;
  int middle() const { return (first + last) / 2; }
};

/// The window pixels whose pointer position, in cells, lies from `from` up to `to`: from the
/// first pixel whose corner is at or after `from` to the last before `to`.
Span pixelsOf(double from, double to, double pixels_per_cell) {
  return {static_cast<int>(std::ceil(from * pixels_per_cell)),
          static_cast<int>(std::ceil(to * pixels_per_cell)) - 1};
}

/// The pixels of the image, within the rectangle, that are not the black background.
struct Ink {
  Span x{0, -1};
  Span y{0, -1};
  int outside = 0;
};

Ink inkAround(const sf::Image& image, Span x, Span y, int margin_x, int margin_y) {
  Ink ink;
  bool found = false;
  for (int py = std::max(0, y.first - margin_y); py <= y.last + margin_y; py++)
    for (int px = std::max(0, x.first - margin_x); px <= x.last + margin_x; px++) {
      if (px >= static_cast<int>(image.getSize().x) || py >= static_cast<int>(image.getSize().y) ||
          image.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py)) == sf::Color::Black)
        continue;
      if (px < x.first || px > x.last || py < y.first || py > y.last)
        ink.outside++;
      ink.x = found ? Span{std::min(ink.x.first, px), std::max(ink.x.last, px)} : Span{px, px};
      ink.y = found ? Span{std::min(ink.y.first, py), std::max(ink.y.last, py)} : Span{py, py};
      found = true;
    }
  return ink;
}

/// One battle's buttons, as the game makes them, in the game's own window and configuration,
/// clicked with real X events.
class BattleButtonsTest : public ovtest::GameTest {
 protected:
  void SetUp() override {
    startWindowed();
    if (HasFatalFailure())
      return;
    window = ov::DisplayManager::getInstance().getWindow();
    ASSERT_NE(window, nullptr);
    x.emplace(*window);
    ASSERT_TRUE(x->focus());
    p_princess = new Princess;
    new CharacterButton(p_princess);
    new EndTurnButton;
    p_listener = new Listener;
  }

  void TearDown() override {
    if (x)
      x->buttonUp(1);
  }

  /// Resizes the window as a window manager would and steps until the engine has its size.
  bool resizeTo(sf::Vector2u size) {
    return x->moveWindow(0, 0) && x->resize(size.x, size.y) &&
           ovtest::pumpUntil([] { ov::InputManager::getInstance().getInput(); },
                             [&] { return window->getSize() == size; });
  }

  /// A real click at a window pixel; whether it reached the game.
  bool clickAt(int px, int py) {
    int before = p_listener->clicks;
    return x->clickAt(px, py) &&
           ovtest::pumpUntil([] { ov::InputManager::getInstance().getInput(); },
                             [&] { return p_listener->clicks > before; });
  }

  /// What the window shows of the world, from its top-left corner as far as the screen goes.
  sf::Image shownWindow() {
    for (int i = 0; i < 2; i++) {
      ov::WorldManager::getInstance().draw();
      ov::DisplayManager::getInstance().presentFrame();
    }
    return ovtest::shownImage(window->getSystemHandle());
  }

  MenuButton* button(const std::string& label) {
    for (ov::Object* p_o : objectsOfType("MenuButton"))
      if (static_cast<MenuButton*>(p_o)->getViewString() == label)
        return static_cast<MenuButton*>(p_o);
    return nullptr;
  }

  /// Clicks at every corner and edge of the label's visible letters and of its cells, and just
  /// outside its cells; each click inside must press the button and light it up, each one
  /// outside must do neither.
  void clickAroundEveryLabel() {
    struct Target {
      const char* label;
      std::function<bool()> pressed;
    };
    const Target targets[] = {
        {"Caliburn", [this] { return p_princess->selectedMove == 1; }},
        {"Gilded Shield", [this] { return p_princess->selectedMove == 2; }},
        {"Honorless", [this] { return p_princess->selectedMove == 3; }},
        {"Holy Light", [this] { return p_princess->selectedMove == 4; }},
        {"End Turn", [this] { return p_listener->turns > 0; }},
    };
    sf::Vector2f scale(static_cast<float>(window->getSize().x) / 1120.0f,
                       static_cast<float>(window->getSize().y) / 648.0f);
    sf::Image image = shownWindow();
    for (const Target& target : targets) {
      SCOPED_TRACE(target.label);
      MenuButton* p_button = button(target.label);
      ASSERT_NE(p_button, nullptr);
      double n = static_cast<double>(std::string(target.label).size());
      double left = p_button->getPosition().getX() - std::floor(n / 2);
      double top = p_button->getPosition().getY();
      Span cells_x = pixelsOf(left, left + n, 14.0 * scale.x);
      Span cells_y = pixelsOf(top, top + 1, 27.0 * scale.y);
      Ink ink = inkAround(image, cells_x, cells_y, static_cast<int>(14 * scale.x), static_cast<int>(27 * scale.y));
      EXPECT_EQ(ink.outside, 0) << "every pixel of the label lies in its cells";
      ASSERT_LE(ink.x.first, ink.x.last) << "the label is drawn";

      // The corners of the letters' ink and of the cells: the outermost pixels of the label.
      std::vector<sf::Vector2i> inside;
      for (auto [xs, ys] : {std::pair(ink.x, ink.y), std::pair(cells_x, cells_y)})
        for (sf::Vector2i at : {sf::Vector2i(xs.first, ys.first), sf::Vector2i(xs.last, ys.first),
                                sf::Vector2i(xs.first, ys.last), sf::Vector2i(xs.last, ys.last)})
          inside.push_back(at);
      const sf::Vector2i outside[] = {{cells_x.first - 1, cells_y.middle()},
                                      {cells_x.last + 1, cells_y.middle()},
                                      {cells_x.middle(), cells_y.first - 1},
                                      {cells_x.middle(), cells_y.last + 1}};
      for (sf::Vector2i at : outside) {
        p_princess->setMove(0);
        p_listener->turns = 0;
        ASSERT_TRUE(clickAt(at.x, at.y));
        EXPECT_FALSE(target.pressed()) << "click beside the label at " << at.x << "," << at.y;
        EXPECT_EQ(p_button->getColor(), p_button->getDefaultColor()) << at.x << "," << at.y;
      }
      for (sf::Vector2i at : inside) {
        p_princess->setMove(0);
        p_listener->turns = 0;
        ASSERT_TRUE(clickAt(at.x, at.y));
        EXPECT_TRUE(target.pressed()) << "click on the label at " << at.x << "," << at.y;
        EXPECT_EQ(p_button->getColor(), p_button->getHighlightColor()) << at.x << "," << at.y;
      }
    }
  }

  sf::RenderWindow* window = nullptr;
  std::optional<ovtest::XInput> x;
  Princess* p_princess = nullptr;
  Listener* p_listener = nullptr;
};

TEST_F(BattleButtonsTest, EveryVisibleLetterOfEveryButtonTakesTheClickAndNothingBesideIt) {
  ASSERT_EQ(window->getSize(), sf::Vector2u(1120, 648));
  clickAroundEveryLabel();
}

TEST_F(BattleButtonsTest, TheSameInAWindowResizedToOneAndAHalfTimes) {
  ASSERT_TRUE(resizeTo({1680, 972}));
  clickAroundEveryLabel();
}

}  // namespace

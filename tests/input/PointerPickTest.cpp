// labels: window input
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include <orvik/core/EventMouse.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

#include "input/InputFixture.h"
#include "support/WindowImage.h"

namespace {

/// Picks, on every click, the objects the pointer is over, as a game picks what the player
/// clicked.
class Picker : public ov::Object {
 public:
  Picker() {
    setSolidness(ov::Solidness::SPECTRAL);
    registerInterest(ov::MOUSE_EVENT);
  }

  int eventHandler(const ov::Event* p_e) override {
    auto p_mouse = dynamic_cast<const ov::EventMouse*>(p_e);
    if (!p_mouse || p_mouse->getMouseAction() != ov::MouseAction::CLICKED)
      return 0;
    picked.emplace();
    ov::ObjectList all = ov::WorldManager::getInstance().getAllObjects();
    for (ov::ObjectListIterator it(&all); !it.isDone(); it.next())
      if (it.currentObject()->isPointerOver(p_mouse->getMousePosition()))
        picked->push_back(it.currentObject());
    return 1;
  }

  std::optional<std::vector<ov::Object*>> picked;
};

/// A 3 x 2 sprite of rings in the 80 x 24 cells of 14 x 27 pixels that the battle game
/// uses, whose glyphs fit their cells.
class PointerPickTest : public ovtest::InputTest {
 protected:
  std::string config() const override {
    return "font_file:" OV_FONT_PATH ",\nwindow_horizontal_pixels:1120,\nwindow_vertical_pixels:648,\nfont_scale:1.6,\n";
  }

  void SetUp() override {
    InputTest::SetUp();
    if (HasFatalFailure())
      return;
    std::string sprite = dir.write("rings-spr.txt",
                                   "<HEADER>\nframes 1\nwidth 3\nheight 2\ncolor green\n</HEADER>\n<BODY>\n"
                                   "ooo\nooo\nend\n</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n");
    ASSERT_EQ(ov::ResourceManager::getInstance().loadSprite(sprite, "rings"), 0);
    p_rings = new ov::Object;
    ASSERT_EQ(p_rings->setSprite("rings"), 0);
    p_picker = new Picker;
  }

  void TearDown() override {
    if (x)
      x->buttonUp(1);
  }

  /// What was picked by a real click at a window pixel.
  std::vector<ov::Object*> clickAt(int px, int py) {
    p_picker->picked.reset();
    if (!x->clickAt(px, py) || !stepUntil([&] { return p_picker->picked.has_value(); }))
      return {nullptr};
    return *p_picker->picked;
  }

  /// The top-left and bottom-right corners of the non-black pixels of the image.
  static std::pair<sf::Vector2i, sf::Vector2i> inkBounds(const sf::Image& image) {
    sf::Vector2i low(INT32_MAX, INT32_MAX), high(-1, -1);
    for (unsigned y = 0; y < image.getSize().y; y++)
      for (unsigned x = 0; x < image.getSize().x; x++)
        if (image.getPixel(x, y) != sf::Color::Black) {
          low = sf::Vector2i(std::min(low.x, static_cast<int>(x)), std::min(low.y, static_cast<int>(y)));
          high = sf::Vector2i(std::max(high.x, static_cast<int>(x)), std::max(high.y, static_cast<int>(y)));
        }
    return {low, high};
  }

  ov::Object* p_rings = nullptr;
  Picker* p_picker = nullptr;
};

// The sprite at (10, 5) fills cells 9 to 11 of rows 4.5 to 6.5: pixels 126 to 168 across and
// 121.5 to 175.5 down, so the pixels 126 to 167 and 122 to 175. With the view moved to
// (4, 1.5), it is drawn 4 cells left and 1.5 rows up, in pixels 70 to 111 and 81 to 134. Every
// pixel the rings ink lies in those cells; a click on their outermost pixels picks the object,
// one pixel further does not.
TEST_F(PointerPickTest, AClickPicksTheObjectExactlyOverTheCellsItDraws) {
  struct Case {
    ov::Vector view;
    int left, top, right, bottom;  // the outermost pixels of the cells
  };
  const Case cases[] = {
      {{0, 0}, 126, 122, 167, 175},
      {{4, 1.5f}, 70, 81, 111, 134},
  };
  p_rings->setPosition(ov::Vector(10, 5));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view at " << c.view.getX() << "," << c.view.getY());
    ov::WorldManager::getInstance().setView(ov::Box(c.view, 80, 24));
    ov::WorldManager::getInstance().draw();
    auto [low, high] = inkBounds(ovtest::windowImage());
    ov::DisplayManager::getInstance().presentFrame();
    EXPECT_GE(low.x, c.left);
    EXPECT_GE(low.y, c.top);
    EXPECT_LE(high.x, c.right);
    EXPECT_LE(high.y, c.bottom);

    const std::vector<ov::Object*> rings{p_rings}, nothing;
    for (sf::Vector2i at : {sf::Vector2i(c.left, c.top), sf::Vector2i(c.right, c.top),
                            sf::Vector2i(c.left, c.bottom), sf::Vector2i(c.right, c.bottom),
                            low, high})
      EXPECT_EQ(clickAt(at.x, at.y), rings) << at.x << "," << at.y;
    int middle_x = (c.left + c.right) / 2, middle_y = (c.top + c.bottom) / 2;
    for (sf::Vector2i at : {sf::Vector2i(c.left - 1, middle_y), sf::Vector2i(c.right + 1, middle_y),
                            sf::Vector2i(middle_x, c.top - 1), sf::Vector2i(middle_x, c.bottom + 1)})
      EXPECT_EQ(clickAt(at.x, at.y), nothing) << at.x << "," << at.y;
  }
}

}  // namespace

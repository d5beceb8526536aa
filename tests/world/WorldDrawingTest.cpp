// labels: window
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <orvik/core/GameManager.h>
#include <orvik/display/Color.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/resources/Animation.h>
#include <orvik/resources/Frame.h>
#include <orvik/resources/Sprite.h>
#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

#include "support/Engine.h"

namespace {

using ov::Vector;

/// A one-cell sprite of a solid block in one colour.
struct Block {
  explicit Block(ov::Color color) : sprite(1) {
    sprite.setWidth(1);
    sprite.setHeight(1);
    sprite.setColor(color);
    sprite.addFrame(ov::Frame(1, 1, "#"));
  }

  ov::Sprite sprite;
};

/// The world drawn into a real window: how many pixels of a cell have a given colour.
class WorldDrawingTest : public ovtest::EngineTest {
 protected:
  // Drawing text needs a font, so the engine is started with one. Clearing the window makes sure
  // that the pixels counted later come from the test's own draw().
  void SetUp() override {
    ASSERT_EQ(startEngine("font_file:" OV_FONT_PATH ",\n"), 0);
    window().clear();
  }

  // The objects go before the sprites they show.
  void TearDown() override { ov::GameManager::getInstance().shutDown(); }

  static sf::RenderWindow& window() { return *ov::DisplayManager::getInstance().getWindow(); }

  // The object is made with new and left to the engine, whose shutdown deletes it. SPECTRAL keeps
  // it out of collisions, so two objects can share a cell.
  ov::Object* place(const Block& block, Vector position, int altitude) {
    auto* p_o = new ov::Object;
    ov::Animation animation;
    animation.setSprite(const_cast<ov::Sprite*>(&block.sprite));
    p_o->setAnimation(animation);
    p_o->setPosition(position);
    p_o->setSolidness(ov::Solidness::SPECTRAL);
    p_o->setAltitude(altitude);
    return p_o;
  }

  /// Pixels of the cell at a view position that have exactly the colour.
  static int pixelsIn(const sf::Image& frame, Vector cell, ov::Color color) {
    // Counts exact matches only. A "#" leaves background showing and its smoothed edges have
    // blended colours, so the tests ask for more than 0 pixels, not for a full cell.
    Vector corner = ov::spacesToPixels(cell);
    sf::Color wanted = ov::colorToSFML(color);
    int count = 0;
    for (int y = 0; y < static_cast<int>(ov::cellHeight()); y++)
      for (int x = 0; x < static_cast<int>(ov::cellWidth()); x++)
        if (frame.getPixel(static_cast<unsigned>(corner.getX()) + x,
                           static_cast<unsigned>(corner.getY()) + y) == wanted)
          count++;
    return count;
  }

  static sf::Image capture() {
    sf::Texture texture;
    // The texture needs the window's size before update() can copy the window's contents into it.
    texture.create(window().getSize().x, window().getSize().y);
    texture.update(window());
    return texture.copyToImage();
  }

  Block red{ov::RED};
  Block green{ov::GREEN};
  Block blue{ov::BLUE};
};

// At (10, 5) red is created first but lies higher, 3 against 1, and wins. At (20, 5) both have
// altitude 2, so the order of creation decides for blue.
TEST_F(WorldDrawingTest, HigherAltitudeCoversLowerWhateverTheOrderOfCreation) {
  place(red, Vector(10, 5), 3);
  place(green, Vector(10, 5), 1);
  place(green, Vector(20, 5), 2);
  place(blue, Vector(20, 5), 2);
  ov::WorldManager::getInstance().draw();
  sf::Image frame = capture();
  EXPECT_GT(pixelsIn(frame, Vector(10, 5), ov::RED), 0);
  // Both blocks draw the same glyph, so the upper one hides the lower one's pixels completely.
  EXPECT_EQ(pixelsIn(frame, Vector(10, 5), ov::GREEN), 0);
  EXPECT_GT(pixelsIn(frame, Vector(20, 5), ov::BLUE), 0) << "the later object of one altitude is on top";
  EXPECT_EQ(pixelsIn(frame, Vector(20, 5), ov::GREEN), 0);
}

TEST_F(WorldDrawingTest, TheViewShowsThePartOfTheWorldItIsOver) {
  ov::WorldManager& world = ov::WorldManager::getInstance();
  // The view is clamped to the boundary, so the world has to be wider than the view before it can
  // move. Centred on 140 and 80 wide, the view starts at column 140 - 40 = 100.
  world.setBoundary(ov::Box(Vector(0, 0), 200, 24));
  place(green, Vector(110, 5), 2);
  world.setViewPosition(Vector(140, 12));
  EXPECT_EQ(world.getView().getCorner(), Vector(100, 0));
  world.draw();
  sf::Image frame = capture();
  EXPECT_GT(pixelsIn(frame, Vector(10, 5), ov::GREEN), 0) << "world column 110 shows in view column 10";
}

}  // namespace

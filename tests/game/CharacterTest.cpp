// labels: window
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <SFML/Graphics/Image.hpp>

#include <orvik/display/DisplayManager.h>

#include "Character.h"
#include "EventDamage.h"
#include "GameFixture.h"
#include "Knight.h"
#include "Princess.h"
#include "support/WindowImage.h"

namespace {

/// The columns of a row of cells in which something of the given colour was drawn.
struct Span {
  // Stays -1 when nothing matched, which is how a test recognises an empty row.
  int first = -1;
  int last = -1;
};

// Draws characters into a real window and reads the pixels back, so captions are checked by the
// cells they cover.
class CharacterTest : public ovtest::GameTest {
 protected:
  void SetUp() override { startWindowed(); }

  /// The cells of row `row` holding pixels close to `color`.
  static Span drawnInRow(const sf::Image& image, int row, sf::Color color) {
    Span span;
    float cell_w = ov::cellWidth();
    float cell_h = ov::cellHeight();
    // The row must lie inside the image, since getPixel does not check its coordinates. Cell sizes
    // are floats: with cells 16 high, row 22 covers pixels 352 to 367.
    for (unsigned y = static_cast<unsigned>(row * cell_h); y < (row + 1) * cell_h; y++) {
      for (unsigned x = 0; x < image.getSize().x; x++) {
        sf::Color pixel = image.getPixel(x, y);
        // The tolerance of 60 per channel accepts slightly blended glyph pixels yet keeps yellow
        // and cyan apart, which differ by 255 in red and blue.
        if (std::abs(pixel.r - color.r) > 60 || std::abs(pixel.g - color.g) > 60 ||
            std::abs(pixel.b - color.b) > 60)
          continue;
        // With cells 10 wide, pixel 95 falls in column 9.
        int column = static_cast<int>(x / cell_w);
        span.first = span.first < 0 ? column : std::min(span.first, column);
        span.last = std::max(span.last, column);
      }
    }
    return span;
  }

  // The event is handled within the call, so it can live on the stack.
  static void hit(Character* p_character, int amount) {
    EventDamage damage(amount);
    p_character->eventHandler(&damage);
  }
};

TEST_F(CharacterTest, CaptionsStandCentredSixRowsBelowInTheCharactersColour) {
  Princess* p_princess = new Princess;
  p_princess->hitPoints = 120;
  Knight* p_knight = new Knight;
  EXPECT_EQ(p_princess->draw(), 0);
  EXPECT_EQ(p_knight->draw(), 0);
  sf::Image image = ovtest::windowImage();
  // "Princess Sevra HP: 120" is 22 characters from column 20 - 11; "Little Knight HP: 80" 20
  // from column 60 - 10.
  Span yellow = drawnInRow(image, 22, sf::Color::Yellow);
  EXPECT_EQ(yellow.first, 9);
  // The last column is included: 9 + 22 - 1 = 30, and for the knight 50 + 20 - 1 = 69.
  EXPECT_EQ(yellow.last, 30);
  Span cyan = drawnInRow(image, 22, sf::Color::Cyan);
  EXPECT_EQ(cyan.first, 50);
  EXPECT_EQ(cyan.last, 69);
  EXPECT_EQ(drawnInRow(image, 23, sf::Color::Yellow).first, -1);
}

TEST_F(CharacterTest, AHitThrowsTheCharacterBackAColumnForEachDrawing) {
  Princess* p_princess = new Princess;
  Knight* p_knight = new Knight;
  p_princess->opponent = p_knight;
  p_knight->opponent = p_princess;
  hit(p_princess, 1);
  hit(p_princess, 1);
  hit(p_knight, 1);
  // Two hits move the princess from 20 to 18, one hit moves the knight from 60 to 61: away from
  // each other.
  EXPECT_EQ(p_princess->getPosition().getX(), 18);
  EXPECT_EQ(p_knight->getPosition().getX(), 61);
  p_princess->draw();
  p_knight->draw();
  EXPECT_EQ(p_princess->getPosition().getX(), 19);
  EXPECT_EQ(p_knight->getPosition().getX(), 60);
  // The caption has 21 characters, and half of that rounds down to 10.
  EXPECT_EQ(drawnInRow(ovtest::windowImage(), 22, sf::Color::Yellow).first, 19 - 10)
      << "\"Princess Sevra HP: 78\" follows the step back";
  // The first drawing brings her back to 20; the second must not carry her past it.
  p_princess->draw();
  p_princess->draw();
  EXPECT_EQ(p_princess->getPosition().getX(), 20);
  EXPECT_EQ(p_princess->getPosition().getY(), 16);
}

TEST_F(CharacterTest, DamageNeverTakesHitPointsBelowZero) {
  Character* p_plain = new Character;
  EXPECT_EQ(p_plain->getType(), "Character");
  EXPECT_EQ(p_plain->getPosition(), ov::Vector(0, 0));
  p_plain->hitPoints = 20;
  p_plain->takeDamage(0);
  EXPECT_EQ(p_plain->hitPoints, 20);
  // 20 less 30 stops at 0.
  p_plain->takeDamage(30);
  EXPECT_EQ(p_plain->hitPoints, 0);
  p_plain->hitPoints = 20;
  EventDamage damage(5);
  // A return of 0 means the event was not handled; takeDamage above works just when called
  // directly.
  EXPECT_EQ(p_plain->eventHandler(&damage), 0);
  EXPECT_EQ(p_plain->hitPoints, 20) << "a plain character ignores hits";
  EXPECT_EQ(p_plain->draw(), 0);
  EXPECT_EQ(p_plain->setMove(3), 3);
  EXPECT_EQ(p_plain->selectedMove, 3);
}

}  // namespace

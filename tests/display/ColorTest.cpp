/*
 * Checks the two colour conversions, to separate components and to an SFML colour: the basic
 * colours against a table, then the values 8, 9 and -1, for which the components stay as the
 * caller set them while the SFML colour is white.
 */
#include <gtest/gtest.h>

#include <orvik/display/Color.h>

namespace {

struct Mapping {
  ov::Color color;
  unsigned char r, g, b;
  sf::Color sfml;
};

TEST(Color, BasicColorsMapToTheirComponentsAndLibraryColors) {
  const Mapping mappings[] = {
      {ov::BLACK, 0, 0, 0, sf::Color::Black},   {ov::RED, 255, 0, 0, sf::Color::Red},
      {ov::GREEN, 0, 255, 0, sf::Color::Green}, {ov::YELLOW, 255, 255, 0, sf::Color::Yellow},
      {ov::BLUE, 0, 0, 255, sf::Color::Blue},   {ov::MAGENTA, 255, 0, 255, sf::Color::Magenta},
      {ov::CYAN, 0, 255, 255, sf::Color::Cyan}, {ov::WHITE, 255, 255, 255, sf::Color::White},
  };
  for (const Mapping& m : mappings) {
    SCOPED_TRACE(static_cast<int>(m.color));
    // No component in the table is 7, so one left unwritten fails the comparison; starting from 0
    // would hide that for black.
    unsigned char r = 7, g = 7, b = 7;
    ov::colorToRGB(m.color, r, g, b);
    EXPECT_EQ(sf::Color(r, g, b), sf::Color(m.r, m.g, m.b));
    EXPECT_EQ(ov::colorToSFML(m.color), m.sfml);
    EXPECT_EQ(ov::colorToSFML(m.color).a, 255);
  }
}

TEST(Color, CustomAndUnsupportedColorsKeepComponentsAndBecomeWhite) {
  for (int value : {8, 9, -1}) {
    SCOPED_TRACE(value);
    // Three different values, so that swapped components fail as well as overwritten ones.
    unsigned char r = 1, g = 2, b = 3;
    ov::colorToRGB(static_cast<ov::Color>(value), r, g, b);
    EXPECT_EQ(sf::Color(r, g, b), sf::Color(1, 2, 3));
    EXPECT_EQ(ov::colorToSFML(static_cast<ov::Color>(value)), sf::Color::White);
  }
}

}  // namespace

#ifndef OV_RGB_H
#define OV_RGB_H

#include <SFML/Graphics/Color.hpp>

#include <orvik/display/Color.h>

namespace ov {

/// Any colour, by its red, green and blue components, for characters and for the background
/// of their cells. The engine's named colours convert to it.
struct Rgb {
  /// Black.
  constexpr Rgb() = default;
  constexpr Rgb(unsigned char red, unsigned char green, unsigned char blue) : r(red), g(green), b(blue) {}

  /// The named colour's components; white for `CUSTOM` and for values that name no colour
  /// (logged at level 5, as `colorToRGB` does).
  Rgb(Color color);  // NOLINT(google-explicit-constructor): named colours stand for their components

  /// The window library's opaque colour.
  sf::Color toSFML() const { return sf::Color(r, g, b); }

  constexpr bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
  constexpr bool operator!=(const Rgb& other) const { return !(*this == other); }

  unsigned char r = 0;
  unsigned char g = 0;
  unsigned char b = 0;
};

}  // namespace ov

#endif

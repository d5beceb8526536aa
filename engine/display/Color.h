#ifndef OV_COLOR_H
#define OV_COLOR_H

#include <cstdint>
#include <string>

#include <SFML/Graphics/Color.hpp>

namespace ov {

/// The engine's drawing colours. `CUSTOM` means that the caller's own red, green and blue
/// components are used.
enum Color : int32_t {
  BLACK = 0,
  RED,
  GREEN,
  YELLOW,
  BLUE,
  MAGENTA,
  CYAN,
  WHITE,
  CUSTOM,
};

/// The colour `BLACK` to `WHITE` named exactly "black", "red", "green", "yellow", "blue",
/// "magenta", "cyan" or "white"; false, and `color` untouched, for any other text.
bool colorFromName(const std::string& name, Color& color);

/// Stores the components of `BLACK` to `WHITE` in r, g and b. For `CUSTOM` it stores
/// nothing; for any other value it stores nothing and logs the value at level 5.
void colorToRGB(Color color, unsigned char& r, unsigned char& g, unsigned char& b);

/// The window library's opaque colour of `BLACK` to `WHITE`; white, logged at level 5,
/// for `CUSTOM` and for any other value.
sf::Color colorToSFML(Color color);

}  // namespace ov

#endif

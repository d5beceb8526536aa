/*
 * Maps the engine's basic colours to names and to red, green and blue components. Both tables are
 * indexed by the enum's own value, so the converters check the range before they read a row, while
 * the name lookup walks that range itself.
 */
#include <orvik/display/Color.h>

#include <orvik/core/LogManager.h>

namespace ov {

namespace {

struct Components {
  unsigned char r, g, b;
};

// The rows follow the enum's order from BLACK to WHITE: YELLOW is 3 and picks {255, 255, 0}.
const Components RGB_OF_COLOR[] = {
    {0, 0, 0},   {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

const char* const COLOR_NAMES[] = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};

bool isBasicColor(Color color) { return color >= BLACK && color <= WHITE; }

}  // namespace

bool colorFromName(const std::string& name, Color& color) {
  for (int i = BLACK; i <= WHITE; i++) {
    if (name == COLOR_NAMES[i]) {
      color = static_cast<Color>(i);
      return true;
    }
  }
  return false;
}

void colorToRGB(Color color, unsigned char& r, unsigned char& g, unsigned char& b) {
  // The components keep what the caller put in them, so they need values before the call.
  if (color == CUSTOM)
    return;
  if (!isBasicColor(color)) {
    LogManager::getInstance().writeLog(LogLevel::DETAIL, "colorToRGB(): Color %d not supported.",
                                       static_cast<int>(color));
    return;
  }
  const Components& rgb = RGB_OF_COLOR[color];
  r = rgb.r;
  g = rgb.g;
  b = rgb.b;
}

sf::Color colorToSFML(Color color) {
  if (color == CUSTOM) {
    LogManager::getInstance().writeLog(LogLevel::DETAIL, "colorToSFML(): Color is CUSTOM.");
    return sf::Color::White;
  }
  if (!isBasicColor(color)) {
    LogManager::getInstance().writeLog(LogLevel::DETAIL, "colorToSFML(): Color %d not supported.",
                                       static_cast<int>(color));
    return sf::Color::White;
  }
  const Components& rgb = RGB_OF_COLOR[color];
  return sf::Color(rgb.r, rgb.g, rgb.b);
}

}  // namespace ov

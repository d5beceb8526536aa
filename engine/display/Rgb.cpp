/*
 * Starts white, so a colour that colorToRGB does not fill stays white.
 */
#include <orvik/display/Rgb.h>

namespace ov {

Rgb::Rgb(Color color) : r(255), g(255), b(255) { colorToRGB(color, r, g, b); }

}  // namespace ov

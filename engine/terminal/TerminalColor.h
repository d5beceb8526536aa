#ifndef OV_TERMINAL_COLOR_H
#define OV_TERMINAL_COLOR_H

#include <cstdint>
#include <string>

#include <orvik/display/Rgb.h>

namespace ov {

/// How many colours a terminal shows, and so how a cell's colours are written to it.
enum class ColorMode {
  /// Any colour, as 24-bit SGR parameters (38;2;r;g;b).
  TRUE_COLOR,
  /// The nearest colour of xterm's 256, from its colour cube and grey ramp (38;5;n).
  COLORS_256,
  /// The eight ANSI colours and their bright forms, as the Linux console shows them (30-37, 90-97).
  COLORS_16,
};

/// The mode for the environment's TERM and COLORTERM (either may be null): COLORTERM
/// "truecolor" or "24bit" gives TRUE_COLOR, else TERM "linux" (the console) gives COLORS_16,
/// else COLORS_256.
ColorMode colorModeFor(const char* term, const char* colorterm);

/// The xterm colour (16 to 255) nearest to `color` by the squared distance of red, green and
/// blue: one of the 6x6x6 cube (16-231) or of the grey ramp (232-255). The first sixteen are
/// never chosen, as each terminal paints them its own way; on a tie the cube wins.
int xterm256Index(Rgb color);

/// The ANSI colour (0-15) for `color`: the engine's eight named colours are their own ANSI
/// colours 0-7 (black, red, green, yellow, blue, magenta, cyan, white); any other colour is
/// the nearest, by squared distance, of the Linux console's sixteen (0-7 at two thirds of
/// full strength, brown for yellow and light grey for white; 8-15 their bright forms). A
/// `background` takes the normal form (0-7) of the nearest, as the console shows no bright
/// backgrounds.
int ansi16Index(Rgb color, bool background);

/// What a terminal in `mode` is asked to show for `color`: the packed 0xRRGGBB in TRUE_COLOR,
/// else the colour's index above. Two colours that look the same in `mode` have the same code.
std::uint32_t terminalColorCode(ColorMode mode, Rgb color, bool background);

/// Appends the SGR parameters (without CSI and "m") that set the foreground, or with
/// `background` the background, to the colour of `code` (from `terminalColorCode`).
void appendSgrColor(std::string& out, ColorMode mode, std::uint32_t code, bool background);

/// The SGR parameters that set the foreground, or the background, to `color` in `mode`:
/// "38;2;255;0;0", "38;5;196" or "31" for red.
std::string sgrColorParameters(ColorMode mode, Rgb color, bool background);

/// Appends `value` in decimal digits, as escape sequences carry their numbers.
void appendDecimal(std::string& out, unsigned value);

}  // namespace ov

#endif

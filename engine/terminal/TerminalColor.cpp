/*
 * Converts an RGB colour into the numbers of a terminal's colour escape sequence.
 * terminalColorCode() reduces the colour to one code for a mode such as colorModeFor() picks, and
 * appendSgrColor() turns that code into decimal parameters. A code means something only together
 * with its mode, so both steps must be given the same one.
 */
#include <orvik/terminal/TerminalColor.h>

#include <cstring>

namespace ov {

namespace {

const int CUBE_LEVELS[] = {0, 95, 135, 175, 215, 255};

const Rgb CONSOLE_PALETTE[] = {
    {0, 0, 0},      {170, 0, 0},   {0, 170, 0},   {170, 85, 0},   {0, 0, 170},    {170, 0, 170},
    {0, 170, 170},  {170, 170, 170}, {85, 85, 85}, {255, 85, 85}, {85, 255, 85},  {255, 255, 85},
    {85, 85, 255},  {255, 85, 255}, {85, 255, 255}, {255, 255, 255},
};

const Rgb NAMED_COLORS[] = {
    {0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

int square(int value) { return value * value; }

int distance(Rgb a, Rgb b) { return square(a.r - b.r) + square(a.g - b.g) + square(a.b - b.b); }

/// The index (0-5) of the cube level nearest to a component.
int nearestCubeLevel(int component) {
  int level = 0;
  // Doubling avoids a fractional midpoint: between 0 and 95, 47 stays at level 0 (94 > 95 is
  // false) and 48 moves to level 1. An exact tie keeps the lower level.
  while (level < 5 && component * 2 > CUBE_LEVELS[level] + CUBE_LEVELS[level + 1])
    level++;
  return level;
}

bool equals(const char* text, const char* expected) { return text != nullptr && std::strcmp(text, expected) == 0; }

}  // namespace

ColorMode colorModeFor(const char* term, const char* colorterm) {
  // Checked first, so a "linux" term that also announces true colour gets it. Null for both
  // arguments gives 256 colours.
  if (equals(colorterm, "truecolor") || equals(colorterm, "24bit"))
    return ColorMode::TRUE_COLOR;
  if (equals(term, "linux"))
    return ColorMode::COLORS_16;
  return ColorMode::COLORS_256;
}

int xterm256Index(Rgb color) {
  const int r = nearestCubeLevel(color.r);
  const int g = nearestCubeLevel(color.g);
  const int b = nearestCubeLevel(color.b);
  const Rgb cube(CUBE_LEVELS[r], CUBE_LEVELS[g], CUBE_LEVELS[b]);
  // The grey ramp runs 8, 18, ..., 238; the nearest of it is the one nearest the mean.
  const int sum = color.r + color.g + color.b;
  // Rounds (mean - 8) / 10 in whole numbers: (100, 100, 100) gives 291 / 30 = 9, so grey 98, which
  // is nearer than cube level 95 and returns 241.
  int step = (sum - 24 + 15) / 30;
  step = step < 0 ? 0 : (step > 23 ? 23 : step);
  const auto grey_level = static_cast<unsigned char>(8 + 10 * step);
  const Rgb grey(grey_level, grey_level, grey_level);
  if (distance(color, grey) < distance(color, cube))
    return 232 + step;
  return 16 + 36 * r + 6 * g + b;
}

int ansi16Index(Rgb color, bool background) {
  // Full-strength colours keep their own number: white gives 7, although the palette holds it
  // exactly at 15.
  for (int i = 0; i < 8; i++) {
    if (color == NAMED_COLORS[i])
      return i;
  }
  int best = 0;
  for (int i = 1; i < 16; i++) {
    if (distance(color, CONSOLE_PALETTE[i]) < distance(color, CONSOLE_PALETTE[best]))
      best = i;
  }
  // Folds the bright half onto the dark one, so a background that matched 11 becomes 3.
  return background ? best % 8 : best;
}

std::uint32_t terminalColorCode(ColorMode mode, Rgb color, bool background) {
  switch (mode) {
    case ColorMode::TRUE_COLOR:
      return static_cast<std::uint32_t>(color.r) << 16 | static_cast<std::uint32_t>(color.g) << 8 | color.b;
    case ColorMode::COLORS_256:
      return static_cast<std::uint32_t>(xterm256Index(color));
    case ColorMode::COLORS_16:
      break;
  }
  return static_cast<std::uint32_t>(ansi16Index(color, background));
}

void appendSgrColor(std::string& out, ColorMode mode, std::uint32_t code, bool background) {
  switch (mode) {
    case ColorMode::TRUE_COLOR:
      out += background ? "48;2;" : "38;2;";
      appendDecimal(out, code >> 16);
      out += ';';
      appendDecimal(out, (code >> 8) & 0xFF);
      out += ';';
      appendDecimal(out, code & 0xFF);
      return;
    case ColorMode::COLORS_256:
      out += background ? "48;5;" : "38;5;";
      appendDecimal(out, code);
      return;
    case ColorMode::COLORS_16:
      break;
  }
  // Codes 8 to 15 use the bright bases: foreground code 11 becomes 90 + 3 = 93.
  const unsigned base = code < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
  appendDecimal(out, base + code % 8);
}

std::string sgrColorParameters(ColorMode mode, Rgb color, bool background) {
  std::string parameters;
  appendSgrColor(parameters, mode, terminalColorCode(mode, color, background), background);
  return parameters;
}

void appendDecimal(std::string& out, unsigned value) {
  // Ten places hold the largest 32-bit value, 4294967295. Digits are collected last first, and the
  // do-while gives 0 its one digit.
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0)
    out += digits[--count];
}

}  // namespace ov

/*
 * Checks how a colour becomes terminal output: first which colour mode the environment's two
 * strings select, then which SGR parameters or palette index an RGB value gets in that mode. Each
 * test walks a table of inputs and expected results through free functions of `ov`, so no terminal
 * is opened and no state passes between tests. The index functions are checked directly, and
 * `sgrColorParameters` is checked for the text built for foregrounds and backgrounds.
 */
#include <gtest/gtest.h>

#include <string>

#include <orvik/display/Color.h>
#include <orvik/terminal/TerminalColor.h>

namespace {

using ov::ColorMode;

// COLORTERM decides only when it is "truecolor" or "24bit"; an empty or different value such as
// "yes" leaves the choice to TERM. TERM then has to be exactly "linux" for 16 colours:
// "linux-16color" gets 256, as a null TERM does.
TEST(TerminalColor, ModeFollowsColortermThenTerm) {
  struct Case {
    const char* term;
    const char* colorterm;
    ColorMode mode;
  };
  const Case cases[] = {
      {"xterm-256color", "truecolor", ColorMode::TRUE_COLOR}, {"linux", "24bit", ColorMode::TRUE_COLOR},
      {"linux", nullptr, ColorMode::COLORS_16},               {"linux", "", ColorMode::COLORS_16},
      {"xterm-256color", nullptr, ColorMode::COLORS_256},     {"screen", "yes", ColorMode::COLORS_256},
      {nullptr, nullptr, ColorMode::COLORS_256},              {"linux-16color", nullptr, ColorMode::COLORS_256},
      {nullptr, "truecolour", ColorMode::COLORS_256},
  };
  for (const Case& c : cases) {
    // A null pointer must be replaced before it reaches `std::string`, which may not be built from
    // one.
    SCOPED_TRACE(std::string(c.term ? c.term : "(null)") + " / " + (c.colorterm ? c.colorterm : "(null)"));
    EXPECT_EQ(ov::colorModeFor(c.term, c.colorterm), c.mode);
  }
}

// Named colours are matched exactly before any search for the nearest. White gives 37 in 16
// colours, while the almost white (254, 254, 254) further down gives the bright index 15.
TEST(TerminalColor, NamedColorsKeepTheirLookInEveryMode) {
  struct Case {
    ov::Color color;
    const char* true_color;
    const char* colors_256;
    const char* colors_16;
    const char* colors_16_background;
  };
  const Case cases[] = {
      {ov::BLACK, "38;2;0;0;0", "38;5;16", "30", "40"},         {ov::RED, "38;2;255;0;0", "38;5;196", "31", "41"},
      {ov::GREEN, "38;2;0;255;0", "38;5;46", "32", "42"},       {ov::YELLOW, "38;2;255;255;0", "38;5;226", "33", "43"},
      {ov::BLUE, "38;2;0;0;255", "38;5;21", "34", "44"},        {ov::MAGENTA, "38;2;255;0;255", "38;5;201", "35", "45"},
      {ov::CYAN, "38;2;0;255;255", "38;5;51", "36", "46"},      {ov::WHITE, "38;2;255;255;255", "38;5;231", "37", "47"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.color));
    const ov::Rgb rgb(c.color);
    EXPECT_EQ(ov::sgrColorParameters(ColorMode::TRUE_COLOR, rgb, false), c.true_color);
    EXPECT_EQ(ov::sgrColorParameters(ColorMode::COLORS_256, rgb, false), c.colors_256);
    EXPECT_EQ(ov::sgrColorParameters(ColorMode::COLORS_16, rgb, false), c.colors_16);
    EXPECT_EQ(ov::sgrColorParameters(ColorMode::COLORS_16, rgb, true), c.colors_16_background);
  }
  EXPECT_EQ(ov::sgrColorParameters(ColorMode::TRUE_COLOR, ov::Rgb(1, 20, 255), true), "48;2;1;20;255");
  EXPECT_EQ(ov::sgrColorParameters(ColorMode::COLORS_256, ov::Rgb(ov::RED), true), "48;5;196");
}

TEST(TerminalColor, Xterm256PicksTheNearestOfCubeAndGreyRamp) {
  struct Case {
    ov::Rgb color;
    int index;
  };
  // A cube index is 16 + 36r + 6g + b over the levels 0, 95, 135, 175, 215 and 255, and the ramp
  // is 232 + i for grey 8 + 10i. For (100, 100, 100) the ramp's 98 beats the cube's 95, so i = 9
  // gives 241.
  const Case cases[] = {
      // Cube points map to themselves.
      {{95, 135, 175}, 16 + 36 * 1 + 6 * 2 + 3}, {{215, 0, 95}, 16 + 36 * 4 + 1}, {{255, 175, 135}, 16 + 180 + 18 + 2},
      // Grey ramp points too, and the greys between them.
      {{8, 8, 8}, 232}, {{238, 238, 238}, 255}, {{128, 128, 128}, 244}, {{100, 100, 100}, 241}, {{3, 3, 3}, 16},
      // A cube grey is nearer than any ramp grey.
      {{95, 95, 95}, 59}, {{250, 250, 250}, 231},
      // Off the grid: nearest by each component, unless a grey is nearer.
      {{100, 20, 200}, 16 + 36 * 1 + 0 + 4}, {{120, 118, 121}, 243}, {{254, 1, 2}, 196}, {{140, 140, 100}, 16 + 72 + 12 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.color.r) + "," + std::to_string(c.color.g) + "," + std::to_string(c.color.b));
    EXPECT_EQ(ov::xterm256Index(c.color), c.index);
  }
}

TEST(TerminalColor, SixteenColorsPickTheNearestConsoleColor) {
  struct Case {
    ov::Rgb color;
    int foreground;
    int background;
  };
  // Backgrounds have only the indices 0 to 7. In every row the background is the foreground's
  // index, less 8 if that is bright: 9 becomes 1 and 15 becomes 7.
  const Case cases[] = {
      {{170, 0, 0}, 1, 1},       {{254, 254, 254}, 15, 7}, {{90, 90, 90}, 8, 0},   {{250, 80, 90}, 9, 1},
      {{160, 90, 10}, 3, 3},     {{100, 255, 100}, 10, 2}, {{0, 0, 150}, 4, 4},    {{200, 200, 200}, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.color.r) + "," + std::to_string(c.color.g) + "," + std::to_string(c.color.b));
    EXPECT_EQ(ov::ansi16Index(c.color, false), c.foreground);
    EXPECT_EQ(ov::ansi16Index(c.color, true), c.background);
  }
  // Bright foregrounds start at 90, so index 9 is written as 90 + (9 - 8) = 91.
  EXPECT_EQ(ov::sgrColorParameters(ColorMode::COLORS_16, ov::Rgb(250, 80, 90), false), "91");
  EXPECT_EQ(ov::sgrColorParameters(ColorMode::COLORS_16, ov::Rgb(90, 90, 90), false), "90");
}

}  // namespace

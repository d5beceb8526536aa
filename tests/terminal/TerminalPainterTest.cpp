/*
 * Checks the bytes with which `TerminalPainter` brings a terminal from one `CellFrame` to the
 * next. Random frames are painted into an emulated terminal, and its whole screen is compared with
 * what the frame should look like in each colour mode. Other tests compare the exact bytes, to
 * show that unchanged cells cost nothing and cursor moves are short. A painter remembers what it
 * painted last, so the order of `invalidate`, `put` and `paint` calls decides what each paint has
 * to write.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <orvik/display/CellFrame.h>
#include <orvik/terminal/TerminalColor.h>
#include <orvik/terminal/TerminalPainter.h>

#include "support/VirtualTerminal.h"

namespace {

using ov::CellFrame;
using ov::ColorMode;
using ov::Rgb;
using ov::ScreenCell;
using ov::TerminalPainter;
using ovtest::VirtualTerminal;

// Every cell inside these bounds is read back, so they have to match the size of a
// `VirtualTerminal` built without arguments.
const int SCREEN_COLUMNS = 100;
const int SCREEN_ROWS = 40;

// Colours are written as the emulator reports them: components in true colour, otherwise '#' and
// the palette index. Only the 16-colour index depends on `background`.
std::string expectedColor(ColorMode mode, Rgb color, bool background) {
  if (mode == ColorMode::TRUE_COLOR)
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
  if (mode == ColorMode::COLORS_256)
    return "#" + std::to_string(ov::xterm256Index(color));
  return "#" + std::to_string(ov::ansi16Index(color, background));
}

char32_t expectedCharacter(char32_t c, bool utf8) {
  if (!utf8)
    return static_cast<unsigned char>(TerminalPainter::asciiStandIn(c));
  // Control characters, including those from 0x80 to 0x9f, must show as '?': sent as they are, the
  // terminal would obey them instead of drawing them.
  return (c < 0x20 || (c >= 0x7f && c < 0xa0)) ? U'?' : c;
}

// A red 'a' on blue in 256 colours is "97 #196/#21".
std::string expectedCell(ColorMode mode, bool utf8, const ScreenCell& cell) {
  return std::to_string(static_cast<unsigned long>(expectedCharacter(cell.code_point, utf8))) + " " +
         expectedColor(mode, cell.foreground, false) + "/" + expectedColor(mode, cell.background, true);
}

/// Checks every cell of the screen: the frame's where it lies, blanks on `margin` around it.
void expectScreenShows(const VirtualTerminal& terminal, const CellFrame& frame, int left, int top, ColorMode mode,
                       bool utf8, Rgb margin) {
  // A cell outside the frame is a space that only clearing has touched: default foreground, margin
  // as background.
  const std::string blank = "32 default/" + expectedColor(mode, margin, true);
  // Five wrong cells are enough to see a pattern; a shifted frame would otherwise report
  // thousands.
  int wrong = 0;
  for (int row = 0; row < SCREEN_ROWS && wrong < 5; row++) {
    for (int column = 0; column < SCREEN_COLUMNS && wrong < 5; column++) {
      const int x = column - left;
      const int y = row - top;
      const std::string expected = frame.contains(x, y) ? expectedCell(mode, utf8, frame.at(x, y)) : blank;
      const std::string shown = terminal.cell(column, row);
      if (shown != expected) {
        ADD_FAILURE() << "column " << column << ", row " << row << ": shows " << shown << ", expected " << expected;
        wrong++;
      }
    }
  }
}

// A mix of plain ASCII, control characters, box and block drawing, and one character beyond U+FFFF
// that takes four bytes in UTF-8.
const char32_t CHARACTERS[] = {
    U'a', U'Z', U'0', U' ', U'#', U'@', U'~', U'\x01', U'\x1b', U'\x7f', U'\x9b', 0xE9, 0x3A9, 0x2500, 0x2502,
    0x250C, 0x253C, 0x2550, 0x2551, 0x256D, 0x2573, 0x2580, 0x2588, 0x2591, 0x2593, 0x263A, 0x2665, 0x1D11E,
};

// Kept small so that neighbouring cells often share a colour, which is when the painter can leave
// out colour changes.
const Rgb PALETTE[] = {
    Rgb(ov::BLACK), Rgb(ov::RED),  Rgb(ov::GREEN), Rgb(ov::YELLOW),  Rgb(ov::BLUE),
    Rgb(ov::MAGENTA), Rgb(ov::CYAN), Rgb(ov::WHITE), Rgb(30, 30, 40), Rgb(200, 150, 90),
};

// Draws everything from one seeded generator, so a failing seed can be run again with the same
// cells. Adding or reordering a draw changes everything that comes after it.
class RandomCells {
 public:
  explicit RandomCells(unsigned seed) : generator(seed) {}

  ScreenCell cell() {
    ScreenCell cell;
    cell.code_point = CHARACTERS[pick(std::size(CHARACTERS))];
    cell.foreground = color();
    cell.background = color();
    return cell;
  }

  /// A colour of the palette, or now and then any colour at all.
  Rgb color() {
    if (pick(4) == 0)
      return Rgb(static_cast<unsigned char>(pick(256)), static_cast<unsigned char>(pick(256)),
                 static_cast<unsigned char>(pick(256)));
    return PALETTE[pick(std::size(PALETTE))];
  }

  // Gives 0 to count - 1. The count must be at least 1, since 0 - 1 would wrap to the largest
  // `size_t`.
  int pick(std::size_t count) { return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, count - 1)(generator)); }

 private:
  std::mt19937 generator;
};

struct Mode {
  ColorMode color;
  bool utf8;
  const char* name;
};

const Mode MODES[] = {
    {ColorMode::TRUE_COLOR, true, "true colour"},
    {ColorMode::COLORS_256, true, "256 colours"},
    {ColorMode::COLORS_16, true, "16 colours"},
    {ColorMode::COLORS_256, false, "256 colours without UTF-8"},
};

TEST(TerminalPainter, RandomFramesAndChangesShowExactlyOnAnEmulatedTerminal) {
  for (const Mode& mode : MODES) {
    SCOPED_TRACE(mode.name);
    for (unsigned seed = 1; seed <= 4; seed++) {
      SCOPED_TRACE(seed);
      RandomCells random(seed);
      VirtualTerminal terminal;
      TerminalPainter painter(mode.color, mode.utf8);
      painter.setSynchronized(seed % 2 == 0);
      const int width = 1 + random.pick(SCREEN_COLUMNS);
      const int height = 1 + random.pick(SCREEN_ROWS);
      // Every other frame reaches the screen's right and bottom edges, where the cursor waits
      // after the last column is written instead of moving on.
      const bool at_edge = seed % 2 == 1;
      // The 1 added to the free space keeps the argument of `pick` valid when the frame is as wide
      // as the screen, and allows the last possible position.
      const int left = at_edge ? SCREEN_COLUMNS - width : random.pick(SCREEN_COLUMNS - width + 1);
      const int top = at_edge ? SCREEN_ROWS - height : random.pick(SCREEN_ROWS - height + 1);
      const Rgb margin = random.color();
      CellFrame frame(width, height, Rgb());
      for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
          frame.put(x, y, random.cell());
      // Sets the colour around the frame and makes the next paint start by clearing the screen.
      painter.invalidate(margin);
      terminal.write(painter.paint(frame, left, top));
      expectScreenShows(terminal, frame, left, top, mode.color, mode.utf8, margin);
      for (int step = 0; step < 30; step++) {
        // Changes of every size: a cell, a few, a run along a row, most of the frame.
        const int changes = step % 4 == 0 ? 1 : random.pick(static_cast<std::size_t>(width * height / (step % 3 + 1)) + 1);
        for (int i = 0; i < changes; i++) {
          const ScreenCell cell = random.cell();
          // Repeats one cell over up to six columns, so that runs in a single colour occur as well
          // as scattered changes.
          if (step % 5 == 1) {
            const int y = random.pick(height);
            const int x = random.pick(width);
            for (int run = x; run < width && run < x + 6; run++)
              frame.put(run, y, cell);
          } else {
            frame.put(random.pick(width), random.pick(height), cell);
          }
        }
        // Painter and emulator both carry on from the previous step, so a wrong guess about the
        // cursor or the current colours would show up in later frames.
        terminal.write(painter.paint(frame, left, top));
        expectScreenShows(terminal, frame, left, top, mode.color, mode.utf8, margin);
        if (HasFailure())
          return;
      }
    }
  }
}

TEST(TerminalPainter, PaintsOnlyWhatChanged) {
  TerminalPainter painter(ColorMode::COLORS_256, true);
  CellFrame frame(3, 2, Rgb(ov::BLUE));
  frame.put(0, 0, ScreenCell{U'a', Rgb(ov::RED), Rgb(ov::BLUE)});
  frame.put(2, 1, ScreenCell{0x2588, Rgb(ov::RED), Rgb(ov::BLUE)});
  // Positions in the escape sequences count from 1: the frame's first cell at column 4, row 2 is
  // reached with "3;5H". The clearing uses black, index 16, and the blanks then need only a new
  // foreground because the blue background is already set.
  painter.invalidate(Rgb(ov::BLACK));
  EXPECT_EQ(painter.paint(frame, 4, 2),
            "\x1b[0m\x1b[48;5;16m\x1b[2J"
            "\x1b[3;5H\x1b[38;5;196;48;5;21ma\x1b[38;5;231m  "
            "\x1b[4;5H  \x1b[38;5;196m\xe2\x96\x88");
  EXPECT_EQ(painter.paint(frame, 4, 2), "");

  // One cell: a move and the character, in the colours already set.
  frame.put(1, 0, ScreenCell{U'b', Rgb(ov::RED), Rgb(ov::BLUE)});
  // Column 4 + 1 counted from 1 is 6, and the row is 3. The cursor then stands on the next cell,
  // which is why 'c' below needs no move.
  EXPECT_EQ(painter.paint(frame, 4, 2), "\x1b[3;6Hb");
  // The next one along takes no move.
  frame.put(2, 0, ScreenCell{U'c', Rgb(ov::RED), Rgb(ov::BLUE)});
  frame.put(1, 1, ScreenCell{U'd', Rgb(ov::RED), Rgb(ov::BLUE)});
  EXPECT_EQ(painter.paint(frame, 4, 2), "c\x1b[4;6Hd");
  // Painting 'd' left the cursor one row below and two columns right of 'e'. Between 'e' and 'f',
  // writing the unchanged 'b' again takes one byte, where a move right would take three.
  frame.put(0, 0, ScreenCell{U'e', Rgb(ov::RED), Rgb(ov::BLUE)});
  frame.put(2, 0, ScreenCell{U'f', Rgb(ov::RED), Rgb(ov::YELLOW)});
  // Back up a row and two columns, then over the unchanged 'b' to the next change.
  EXPECT_EQ(painter.paint(frame, 4, 2), "\x1b[A\b\beb\x1b[48;5;226mf");
}

TEST(TerminalPainter, TheCursorRestsShownWhereAskedAndStillFramesWriteNothing) {
  TerminalPainter painter(ColorMode::COLORS_256, true);
  CellFrame frame(3, 2, Rgb(ov::BLUE));
  frame.put(2, 1, ScreenCell{0x2588, Rgb(ov::RED), Rgb(ov::BLUE)});
  painter.invalidate(Rgb(ov::BLACK));
  painter.paint(frame, 4, 2);
  // Given from 0 in screen coordinates, so column 5 is "6G". The last cell painted was already on
  // row 3, so no vertical move is needed.
  painter.setRestingCursor(5, 3);
  EXPECT_EQ(painter.paint(frame, 4, 2), "\x1b[6G\x1b[?25h");
  EXPECT_EQ(painter.paint(frame, 4, 2), "");
  // A change elsewhere, and back to rest.
  frame.put(0, 0, ScreenCell{U'z', Rgb(ov::RED), Rgb(ov::BLUE)});
  // From rest at column 5, row 3: up one and back one to column 4, row 2. Writing 'z' moves the
  // cursor on to column 5, so going down one row brings it back.
  EXPECT_EQ(painter.paint(frame, 4, 2), "\x1b[A\bz\x1b[B");
  EXPECT_EQ(painter.paint(frame, 4, 2), "");
  // A negative column means no resting place, and the cursor is hidden again. Being hidden is
  // remembered, so the paint after that writes nothing.
  painter.setRestingCursor(-1, 3);
  EXPECT_EQ(painter.paint(frame, 4, 2), "\x1b[?25l");
  EXPECT_EQ(painter.paint(frame, 4, 2), "");
}

TEST(TerminalPainter, SynchronizedPaintsAreWrappedAndStillFramesWriteNothing) {
  TerminalPainter painter(ColorMode::TRUE_COLOR, true);
  painter.setSynchronized(true);
  CellFrame frame(2, 1, Rgb(1, 2, 3));
  const std::string first = painter.paint(frame, 0, 0);
  // `rfind` with position 0 can match only at the start. The end marker checked below is 8 bytes
  // long.
  EXPECT_EQ(first.rfind("\x1b[?2026h", 0), 0u);
  EXPECT_EQ(first.substr(first.size() - 8), "\x1b[?2026l");
  // An empty update gets no begin and end markers either, so a still picture sends no bytes.
  EXPECT_EQ(painter.paint(frame, 0, 0), "");
  frame.put(1, 0, ScreenCell{U'x', Rgb(9, 9, 9), Rgb(1, 2, 3)});
  // The cursor is still on the row, in a column it cannot know after the frame's last one.
  EXPECT_EQ(painter.paint(frame, 0, 0), "\x1b[?2026h\r\x1b[C\x1b[38;2;9;9;9mx\x1b[?2026l");
}

TEST(TerminalPainter, MovedOrResizedFramesAreRepaintedWhole) {
  for (const Mode& mode : MODES) {
    SCOPED_TRACE(mode.name);
    RandomCells random(7);
    VirtualTerminal terminal;
    TerminalPainter painter(mode.color, mode.utf8);
    const Rgb margin(ov::MAGENTA);
    painter.invalidate(margin);
    CellFrame frame(20, 10, Rgb());
    for (int y = 0; y < 10; y++)
      for (int x = 0; x < 20; x++)
        frame.put(x, y, random.cell());
    terminal.write(painter.paint(frame, 0, 0));
    // The frame is unchanged and only its place differs. The cells it covered before must go back
    // to the margin, which `expectScreenShows` checks because it looks at the whole screen.
    terminal.write(painter.paint(frame, 30, 5));
    expectScreenShows(terminal, frame, 30, 5, mode.color, mode.utf8, margin);
    CellFrame smaller(4, 3, Rgb(ov::GREEN));
    terminal.write(painter.paint(smaller, 30, 5));
    expectScreenShows(terminal, smaller, 30, 5, mode.color, mode.utf8, margin);
    // Same frame, same place: only `invalidate` makes the painter write again, now with the new
    // colour around it.
    painter.invalidate(Rgb(ov::CYAN));
    terminal.write(painter.paint(smaller, 30, 5));
    expectScreenShows(terminal, smaller, 30, 5, mode.color, mode.utf8, Rgb(ov::CYAN));
  }
}

TEST(TerminalPainter, WithoutUtf8EveryByteIsAsciiThroughItsStandIn) {
  struct Case {
    char32_t code_point;
    char stand_in;
  };
  const Case cases[] = {
      {U'a', 'a'},   {U'~', '~'},   {U' ', ' '},   {0x2500, '-'}, {0x2550, '-'}, {0x2502, '|'}, {0x2551, '|'},
      {0x250C, '+'}, {0x253C, '+'}, {0x256D, '+'}, {0x2571, '/'}, {0x2572, '\\'}, {0x2580, '#'}, {0x2588, '#'},
      {0x2591, '#'}, {0x259F, '#'}, {0xE9, '?'},   {0x263A, '?'}, {U'\x1b', '?'}, {U'\n', '?'}, {0x7f, '?'},
      {0x24FF, '?'}, {0x25A0, '?'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned long>(c.code_point));
    EXPECT_EQ(TerminalPainter::asciiStandIn(c.code_point), c.stand_in);
  }
  // Whatever the cells hold, the bytes are printable ASCII and the escape sequences' own.
  for (bool utf8 : {false, true}) {
    RandomCells random(3);
    TerminalPainter painter(ColorMode::COLORS_16, utf8);
    CellFrame frame(30, 10, Rgb());
    for (int y = 0; y < 10; y++)
      for (int x = 0; x < 30; x++)
        frame.put(x, y, random.cell());
    // Read as `unsigned char` because a signed one would make bytes from 0x80 up negative and fail
    // the comparisons. Such bytes may appear only with UTF-8.
    for (unsigned char byte : painter.paint(frame, 1, 1)) {
      EXPECT_TRUE(byte == 0x1b || byte == '\r' || byte == '\n' || byte == '\b' || (byte >= 0x20 && byte < 0x7f) ||
                  (utf8 && byte >= 0x80))
          << static_cast<int>(byte);
    }
  }
}

}  // namespace

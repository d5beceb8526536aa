#ifndef OV_TERMINAL_PAINTER_H
#define OV_TERMINAL_PAINTER_H

#include <cstdint>
#include <string>
#include <vector>

#include <orvik/display/CellFrame.h>
#include <orvik/display/Rgb.h>
#include <orvik/display/ScreenCell.h>
#include <orvik/terminal/TerminalColor.h>

namespace ov {

/// Writes frames to a terminal: the bytes that turn what it shows into the next frame, with
/// only the cells that changed, the shortest cursor moves it finds and a colour change only
/// where the colour changes. It keeps what it last painted, and assumes that nothing else
/// writes to the terminal in between (call `invalidate` after anything else does).
///
/// Every code point takes one cell: a frame should hold no wide or combining characters.
/// Without UTF-8, a character beyond ASCII is written as its `asciiStandIn`.
class TerminalPainter {
 public:
  /// The bytes that ask the terminal whether it has synchronized output (DEC mode 2026) and
  /// the kitty keyboard protocol, then for its primary device attributes, which every terminal
  /// answers: `TerminalInput` reads the replies.
  static const char* const QUERIES;

  /// A painter for a terminal showing colours as `mode` says, in UTF-8 when `utf8`. Its first
  /// paint clears the screen to black and draws every cell.
  TerminalPainter(ColorMode mode, bool utf8);

  /// Whether each paint is wrapped in DEC mode 2026's begin and end, so that the terminal
  /// shows it whole.
  void setSynchronized(bool on);

  /// The bytes that show `frame` with its top-left cell at terminal column `left`, row `top`
  /// (0-based; the frame must fit in the terminal), in one string that stays valid until the
  /// next call; empty when the terminal shows `frame` there already. A frame of another size
  /// or place than the last is painted whole, as after `invalidate` with the last margin.
  const std::string& paint(const CellFrame& frame, int left, int top);

  /// Where the cursor rests after each paint, shown: a column and row of the terminal that lie
  /// in the painted frame. A column or row of -1 hides it there instead, as it starts.
  void setRestingCursor(int column, int row);

  /// Forgets what the terminal shows: the next paint resets the attributes, clears the whole
  /// screen to `margin` and draws every cell.
  void invalidate(Rgb margin);

  /// The ASCII character drawn for `code_point` without UTF-8: printable ASCII as itself,
  /// box drawing as '-', '|' and '+' (its diagonals as '/', '\' and 'X'), block and shade
  /// elements as '#', anything else (control characters included) as '?'.
  static char asciiStandIn(char32_t code_point);

 private:
  /// Where the cursor is: a column and row of the terminal, or -1 where unknown (the column
  /// is unknown after the frame's last one was written, as the terminal may hold it there).
  struct Cursor {
    int column = -1;
    int row = -1;
  };

  void clearScreen();
  /// Moves the cursor to where it rests, and shows or hides it, where the terminal does not
  /// show it so already.
  void restCursor(const CellFrame& frame, int left);
  void moveTo(int column, int row, const CellFrame& frame, int left);
  int overwriteCost(int column, int row, const CellFrame& frame, int left);
  void writeCell(const ScreenCell& cell);
  void setColors(const ScreenCell& cell);
  void putCharacter(char32_t code_point);
  std::uint32_t foregroundCode(Rgb color);
  std::uint32_t backgroundCode(Rgb color);
  void appendCsi(unsigned value, char final_byte);

  ColorMode mode;
  bool utf8;
  bool synchronized = false;
  bool needs_clear = true;
  Rgb margin;

  std::vector<ScreenCell> shown;
  int shown_width = -1;
  int shown_height = -1;
  int shown_left = 0;
  int shown_top = 0;

  Cursor cursor;
  Cursor resting;
  bool cursor_shown = false;
  bool foreground_known = false;
  bool background_known = false;
  std::uint32_t pen_foreground = 0;
  std::uint32_t pen_background = 0;

  // The last colour converted each way, as neighbouring cells mostly share their colours.
  Rgb last_foreground;
  Rgb last_background;
  std::uint32_t last_foreground_code = 0;
  std::uint32_t last_background_code = 0;
  bool last_foreground_valid = false;
  bool last_background_valid = false;

  std::string out;
};

}  // namespace ov

#endif

/*
 * Builds, in one reused string, the escape sequences that turn the cells last painted into a new
 * frame. For each changed cell, left to right and top to bottom, paint has moveTo bring the cursor
 * there and writeCell set colours and print, then copies the cell into shown. The cursor and pen
 * fields mirror the terminal's own state, so code that emits a move or a colour must update them
 * too, or later output lands in the wrong place or colour.
 */
#include <orvik/terminal/TerminalPainter.h>

#include <cstring>

#include <orvik/core/Utf8.h>

namespace ov {

// The device attributes query goes last because replies come in the order of the queries: once its
// reply arrives, an earlier query still unanswered will stay so.
const char* const TerminalPainter::QUERIES = "\x1b[?2026$p\x1b[?u\x1b[c";

namespace {

const char SYNC_BEGIN[] = "\x1b[?2026h";
const char SYNC_END[] = "\x1b[?2026l";
const char SHOW_CURSOR[] = "\x1b[?25h";
const char HIDE_CURSOR[] = "\x1b[?25l";
/// The most cells the cursor is moved over by writing them again, when they need no colour change.
const int MAX_OVERWRITE = 4;
// The cost of an impossible move, far above that of a real one, so a plain less-than comparison
// rejects it.
const int NO_WAY = 1 << 20;

// Counts decimal digits to price a sequence before it is written: 0 gives 1, 80 gives 2.
int digits(unsigned value) {
  int count = 1;
  while (value >= 10) {
    value /= 10;
    count++;
  }
  return count;
}

/// The bytes of CSI n X, the number left out where it is 1.
int csiCost(int count) { return count == 1 ? 3 : 3 + digits(static_cast<unsigned>(count)); }

/// The bytes that move the cursor from column 0 to `column` on its row.
int fromLineStartCost(int column) { return column == 0 ? 0 : csiCost(column); }

bool isPrintableAscii(char32_t code_point) { return code_point >= 0x20 && code_point < 0x7f; }

}  // namespace

TerminalPainter::TerminalPainter(ColorMode mode, bool utf8) : mode(mode), utf8(utf8) { out.reserve(1 << 16); }

void TerminalPainter::setSynchronized(bool on) { synchronized = on; }

// One negative coordinate hides the cursor, so both are set negative together and restCursor need
// only test the column.
void TerminalPainter::setRestingCursor(int column, int row) {
  resting.column = row < 0 ? -1 : column;
  resting.row = column < 0 ? -1 : row;
}

void TerminalPainter::invalidate(Rgb margin_color) {
  margin = margin_color;
  needs_clear = true;
}

const std::string& TerminalPainter::paint(const CellFrame& frame, int left, int top) {
  out.clear();
  if (synchronized)
    out += SYNC_BEGIN;
  // Marks where the output proper begins, so that a paint adding nothing after SYNC_BEGIN can be
  // told from one that did.
  const std::size_t body_start = out.size();
  const int width = frame.getWidth();
  const int height = frame.getHeight();
  const bool whole = needs_clear || width != shown_width || height != shown_height || left != shown_left ||
                     top != shown_top;
  if (whole) {
    clearScreen();
    // Copying the frame gives shown the right size for the row comparisons of later paints. The
    // cells are still all written this time, because whole bypasses both comparisons. shown_top
    // must also be set before the loop, as moveTo turns terminal rows into frame rows with it.
    shown = frame.getCells();
    shown_width = width;
    shown_height = height;
    shown_left = left;
    shown_top = top;
  }
  const ScreenCell* cells = frame.getCells().data();
  ScreenCell* previous = shown.data();
  for (int y = 0; y < height; y++) {
    const std::size_t row_start = static_cast<std::size_t>(y) * width;
    // Equal bytes are equal cells; unequal ones (padding may differ) are compared cell by cell.
    if (!whole && std::memcmp(cells + row_start, previous + row_start, sizeof(ScreenCell) * width) == 0)
      continue;
    for (int x = 0; x < width; x++) {
      const std::size_t i = row_start + x;
      if (!whole && cells[i] == previous[i])
        continue;
      moveTo(left + x, top + y, frame, left);
      writeCell(cells[i]);
      previous[i] = cells[i];
      // Printing advances the cursor by one: with left 10 and width 80, writing x = 78 leaves it
      // at column 89, while x = 79 makes the column unknown.
      cursor.column = x + 1 < width ? left + x + 1 : -1;
    }
  }
  restCursor(frame, left);
  // With nothing to change, even the begin marker is removed, so the caller gets an empty string.
  if (out.size() == body_start)
    out.clear();
  else if (synchronized)
    out += SYNC_END;
  return out;
}

char TerminalPainter::asciiStandIn(char32_t c) {
  if (isPrintableAscii(c))
    return static_cast<char>(c);
  // Blocks are tested before the range check below, which would turn them into '?'. Past that
  // check only box drawing is left, and the switch default gives '+' to its corners, tees and
  // crossings.
  if (c >= 0x2580 && c <= 0x259F)
    return '#';
  if (c < 0x2500 || c > 0x257F)
    return '?';
  switch (c) {
    case 0x2500: case 0x2501: case 0x2504: case 0x2505: case 0x2508: case 0x2509: case 0x254C: case 0x254D:
    case 0x2550: case 0x2574: case 0x2576: case 0x2578: case 0x257A: case 0x257C: case 0x257E:
      return '-';
    case 0x2502: case 0x2503: case 0x2506: case 0x2507: case 0x250A: case 0x250B: case 0x254E: case 0x254F:
    case 0x2551: case 0x2575: case 0x2577: case 0x2579: case 0x257B: case 0x257D: case 0x257F:
      return '|';
    case 0x2571: return '/';
    case 0x2572: return '\\';
    case 0x2573: return 'X';
    default: return '+';
  }
}

// Runs after the cells are written, since writing them moves the cursor. A hidden cursor is left
// where it is, which saves the move.
void TerminalPainter::restCursor(const CellFrame& frame, int left) {
  const bool show = resting.column >= 0;
  if (show && (cursor.column != resting.column || cursor.row != resting.row))
    moveTo(resting.column, resting.row, frame, left);
  if (show != cursor_shown)
    out += show ? SHOW_CURSOR : HIDE_CURSOR;
  cursor_shown = show;
}

void TerminalPainter::clearScreen() {
  // Erasing fills with the background colour that is set, so the margin's is set first.
  out += "\x1b[0m\x1b[";
  pen_background = backgroundCode(margin);
  appendSgrColor(out, mode, pen_background, true);
  out += "m\x1b[2J";
  background_known = true;
  // The reset leaves the terminal's default foreground, which matches no known code, so the first
  // cell must set its own. The background is known: a first cell on the margin's colour needs no
  // background change.
  foreground_known = false;
  // Forgetting the position makes the next moveTo use an absolute move, the one kind that needs no
  // starting point.
  cursor = Cursor();
  needs_clear = false;
}

// Prices the ways to reach a cell in bytes, then emits the cheapest found. An absolute move is the
// starting bid: row 4, column 9 is "\x1b[5;10H", 4 + 1 + 2 = 7 bytes. Relative moves compete only
// when the cursor's row is known, and must be strictly shorter to win.
void TerminalPainter::moveTo(int column, int row, const CellFrame& frame, int left) {
  if (cursor.row == row && cursor.column == column)
    return;
  enum class Way { ABSOLUTE, RELATIVE, NEXT_LINE } way = Way::ABSOLUTE;
  enum class Across { NONE, FORWARD, OVERWRITE, BACKSPACE, BACK, LINE_START, ABSOLUTE } across = Across::NONE;
  bool vertical_absolute = false;
  int best = column == 0 ? (row == 0 ? 3 : 3 + digits(row + 1)) : 4 + digits(row + 1) + digits(column + 1);
  if (cursor.row >= 0) {
    const int rows = row - cursor.row;
    int vertical = 0;
    if (rows != 0) {
      const int relative = csiCost(rows < 0 ? -rows : rows);
      const int absolute = 3 + digits(row + 1);
      // From row 20 to row 2, going up 18 costs 5 bytes but naming row 3 costs 4, so the absolute
      // form wins.
      vertical_absolute = absolute < relative;
      vertical = vertical_absolute ? absolute : relative;
    }
    // A carriage return or an absolute column works even when the current column is unknown, so
    // these two are priced first.
    int horizontal = 1 + fromLineStartCost(column);
    across = Across::LINE_START;
    const int absolute = 3 + digits(column + 1);
    if (absolute < horizontal) {
      horizontal = absolute;
      across = Across::ABSOLUTE;
    }
    if (cursor.column >= 0) {
      const int columns = column - cursor.column;
      int cost = 0;
      Across way_across = Across::NONE;
      if (columns > 0) {
        cost = csiCost(columns);
        way_across = Across::FORWARD;
        // Reprinting cells costs a byte each: 2 cells take 2 bytes against 4 for "\x1b[2C". At 4
        // cells the costs tie and the forward move is kept.
        const int overwrite = rows == 0 ? overwriteCost(column, row, frame, left) : NO_WAY;
        if (overwrite < cost) {
          cost = overwrite;
          way_across = Across::OVERWRITE;
        }
      } else if (columns < 0) {
        // Three backspaces cost 3 bytes against 4 for "\x1b[3D"; from four on, the sequence is no
        // longer.
        way_across = -columns <= 3 ? Across::BACKSPACE : Across::BACK;
        cost = -columns <= 3 ? -columns : csiCost(-columns);
      }
      if (cost <= horizontal) {
        horizontal = cost;
        across = way_across;
      }
    }
    if (vertical + horizontal < best) {
      best = vertical + horizontal;
      way = Way::RELATIVE;
    }
    // From row 3, column 50 to row 4, column 0, "\r\n" costs 2 bytes where the other ways cost 4.
    // It cannot scroll the screen, as the target row lies within the terminal.
    if (rows == 1 && 2 + fromLineStartCost(column) < best)
      way = Way::NEXT_LINE;
  }
  switch (way) {
    case Way::ABSOLUTE:
      out += "\x1b[";
      appendDecimal(out, static_cast<unsigned>(row + 1));
      if (column != 0) {
        out += ';';
        appendDecimal(out, static_cast<unsigned>(column + 1));
      }
      out += 'H';
      break;
    case Way::NEXT_LINE:
      out += "\r\n";
      if (column != 0)
        appendCsi(static_cast<unsigned>(column), 'C');
      break;
    case Way::RELATIVE: {
      const int rows = row - cursor.row;
      // The vertical move comes first and keeps the column, so the distances computed from
      // cursor.column still hold for the move across.
      if (vertical_absolute)
        appendCsi(static_cast<unsigned>(row + 1), 'd');
      else if (rows != 0)
        appendCsi(static_cast<unsigned>(rows < 0 ? -rows : rows), rows < 0 ? 'A' : 'B');
      switch (across) {
        case Across::NONE: break;
        case Across::FORWARD: appendCsi(static_cast<unsigned>(column - cursor.column), 'C'); break;
        case Across::OVERWRITE:
          // No colours are set here, because overwriteCost has already checked that each of these
          // cells matches the pen.
          for (int c = cursor.column; c < column; c++)
            putCharacter(frame.at(c - left, row - shown_top).code_point);
          break;
        case Across::BACKSPACE: out.append(static_cast<std::size_t>(cursor.column - column), '\b'); break;
        case Across::BACK: appendCsi(static_cast<unsigned>(cursor.column - column), 'D'); break;
        case Across::LINE_START:
          out += '\r';
          if (column != 0)
            appendCsi(static_cast<unsigned>(column), 'C');
          break;
        case Across::ABSOLUTE: appendCsi(static_cast<unsigned>(column + 1), 'G'); break;
      }
      break;
    }
  }
  cursor.column = column;
  cursor.row = row;
}

// Returns the number of cells to reprint, or NO_WAY. Each must be printable ASCII, hence one byte,
// and already in the pen's colours. A cursor left of the frame is refused, since c - left would be
// negative.
int TerminalPainter::overwriteCost(int column, int row, const CellFrame& frame, int left) {
  if (cursor.column < left || column - cursor.column > MAX_OVERWRITE || !foreground_known || !background_known)
    return NO_WAY;
  for (int c = cursor.column; c < column; c++) {
    const ScreenCell& cell = frame.at(c - left, row - shown_top);
    if (!isPrintableAscii(cell.code_point) || foregroundCode(cell.foreground) != pen_foreground ||
        backgroundCode(cell.background) != pen_background)
      return NO_WAY;
  }
  return column - cursor.column;
}

void TerminalPainter::writeCell(const ScreenCell& cell) {
  setColors(cell);
  putCharacter(cell.code_point);
}

void TerminalPainter::setColors(const ScreenCell& cell) {
  // Codes are compared rather than colours, so two colours that share a code in this mode cause no
  // output.
  const std::uint32_t foreground = foregroundCode(cell.foreground);
  const std::uint32_t background = backgroundCode(cell.background);
  const bool set_foreground = !foreground_known || foreground != pen_foreground;
  const bool set_background = !background_known || background != pen_background;
  if (!set_foreground && !set_background)
    return;
  out += "\x1b[";
  if (set_foreground)
    appendSgrColor(out, mode, foreground, false);
  // Both changes share one sequence, parted by a semicolon, which saves a second introducer and
  // final byte.
  if (set_foreground && set_background)
    out += ';';
  if (set_background)
    appendSgrColor(out, mode, background, true);
  out += 'm';
  pen_foreground = foreground;
  pen_background = background;
  foreground_known = background_known = true;
}

void TerminalPainter::putCharacter(char32_t code_point) {
  if (isPrintableAscii(code_point))
    out += static_cast<char>(code_point);
  else if (!utf8 || code_point < 0xA0)
    out += asciiStandIn(code_point);
  else
    appendUtf8(out, code_point);
}

std::uint32_t TerminalPainter::foregroundCode(Rgb color) {
  // The valid flag is needed because the first colour asked for may equal the initial
  // last_foreground, whose code was not computed yet.
  if (!last_foreground_valid || color != last_foreground) {
    last_foreground = color;
    last_foreground_code = terminalColorCode(mode, color, false);
    last_foreground_valid = true;
  }
  return last_foreground_code;
}

std::uint32_t TerminalPainter::backgroundCode(Rgb color) {
  if (!last_background_valid || color != last_background) {
    last_background = color;
    last_background_code = terminalColorCode(mode, color, true);
    last_background_valid = true;
  }
  return last_background_code;
}

void TerminalPainter::appendCsi(unsigned value, char final_byte) {
  out += "\x1b[";
  // Terminals take a missing number as 1, which is how csiCost prices it. Callers skip moves of
  // zero, as terminals treat 0 as 1 too.
  if (value != 1)
    appendDecimal(out, value);
  out += final_byte;
}

}  // namespace ov

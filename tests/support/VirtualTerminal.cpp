/*
 * Feeds bytes to libvterm and turns single cells of its screen into text, so that a test can
 * compare a cell with one string.
 */
#include "support/VirtualTerminal.h"

#include <gtest/gtest.h>

#include <vterm.h>

namespace ovtest {

namespace {

std::string colorText(const VTermColor& c) {
  // The default flags come first because a default colour also carries an indexed or RGB value,
  // which would otherwise be reported.
  if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c))
    return "default";
  if (VTERM_COLOR_IS_INDEXED(&c))
    return "#" + std::to_string(c.indexed.idx);
  return std::to_string(c.rgb.red) + "," + std::to_string(c.rgb.green) + "," + std::to_string(c.rgb.blue);
}

}  // namespace

VirtualTerminal::VirtualTerminal(int columns, int rows) : vt(vterm_new(rows, columns), vterm_free) {
  vterm_set_utf8(vt.get(), 1);
  // The screen belongs to `vt` and is freed with it. It has to be reset once before use.
  screen = vterm_obtain_screen(vt.get());
  vterm_screen_reset(screen, 1);
}

void VirtualTerminal::write(const std::string& bytes) {
  ASSERT_EQ(vterm_input_write(vt.get(), bytes.data(), bytes.size()), bytes.size());
}

std::string VirtualTerminal::cell(int column, int row) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
  // libvterm marks a cell never written with 0; it is reported as a space, code 32.
  const char32_t c = cell.chars[0] == 0 ? U' ' : cell.chars[0];
  return std::to_string(static_cast<unsigned long>(c)) + " " + colorText(cell.fg) + "/" + colorText(cell.bg);
}

}  // namespace ovtest

/*
 * Turns grids, audio commands, the welcome and announcements into the byte strings that travel to
 * the pages. Each message starts with a version byte and a kind byte, followed by fixed-width
 * numbers written low byte first. The functions keep no state: changes() compares two frames given
 * by its caller and falls back to grid() when a list of cells would not pay.
 */
#include <orvik/web/FrameEncoder.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <orvik/web/WireFormat.h>

namespace ov {

namespace {

// Only the low 16 bits survive, so a larger value wraps. 300 (0x012c) goes out as 2c 01.
void putU16(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void putU32(std::string& out, std::uint32_t value) {
  putU16(out, value & 0xffff);
  putU16(out, value >> 16);
}

void putRgb(std::string& out, Rgb colour) {
  out.push_back(static_cast<char>(colour.r));
  out.push_back(static_cast<char>(colour.g));
  out.push_back(static_cast<char>(colour.b));
}

void putCell(std::string& out, const ScreenCell& cell) {
  putU32(out, static_cast<std::uint32_t>(cell.code_point));
  putRgb(out, cell.foreground);
  putRgb(out, cell.background);
}

std::string header(std::uint8_t kind) { return std::string{static_cast<char>(WireFormat::VERSION), static_cast<char>(kind)}; }

}  // namespace

std::string FrameEncoder::grid(const CellFrame& frame) {
  std::string out = header(WireFormat::GRID);
  out.reserve(WireFormat::GRID_HEADER_BYTES + frame.getCells().size() * WireFormat::CELL_BYTES);
  putU16(out, static_cast<unsigned>(frame.getWidth()));
  putU16(out, static_cast<unsigned>(frame.getHeight()));
  for (const ScreenCell& cell : frame.getCells())
    putCell(out, cell);
  return out;
}

std::string FrameEncoder::changes(const CellFrame& before, const CellFrame& after) {
  if (before.getWidth() != after.getWidth() || before.getHeight() != after.getHeight())
    return grid(after);
  const std::vector<ScreenCell>& old_cells = before.getCells();
  const std::vector<ScreenCell>& new_cells = after.getCells();
  // The size to beat. A cell is written as 10 bytes and a change as 14, its column and row
  // included, so the list stops paying once about five sevenths of the cells differ.
  std::size_t whole = WireFormat::GRID_HEADER_BYTES + new_cells.size() * WireFormat::CELL_BYTES;
  std::string out = header(WireFormat::CHANGES);
  // Holds the place of the count, which is known only after the loop and is written over it below.
  putU32(out, 0);
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < new_cells.size(); i++) {
    if (old_cells[i] == new_cells[i])
      continue;
    if (out.size() + WireFormat::CHANGE_BYTES > whole)
      return grid(after);
    // Cells lie row by row: in a grid 80 wide, index 85 is column 5, row 1.
    putU16(out, static_cast<unsigned>(i % static_cast<std::size_t>(after.getWidth())));
    putU16(out, static_cast<unsigned>(i / static_cast<std::size_t>(after.getWidth())));
    putCell(out, new_cells[i]);
    count++;
  }
  if (count == 0)
    return "";
  std::string counted = header(WireFormat::CHANGES);
  putU32(counted, count);
  out.replace(0, counted.size(), counted);
  return out;
}

std::string FrameEncoder::audio(AudioAction action, bool loop, int file_index) {
  std::string out = header(WireFormat::AUDIO);
  out.push_back(static_cast<char>(action));
  out.push_back(static_cast<char>(loop ? 1 : 0));
  putU16(out, static_cast<unsigned>(file_index));
  return out;
}

std::string FrameEncoder::welcome(bool player, int width_pixels, int height_pixels) {
  std::string out = header(WireFormat::WELCOME);
  out.push_back(static_cast<char>(player ? 1 : 0));
  putU16(out, static_cast<unsigned>(width_pixels));
  putU16(out, static_cast<unsigned>(height_pixels));
  return out;
}

std::string FrameEncoder::announce(const std::string& text, bool interrupt) {
  std::size_t length = std::min(text.size(), WireFormat::MAX_ANNOUNCE_BYTES);
  // If the first byte left out is a UTF-8 continuation byte (10xxxxxx), the cut would split a
  // character, so it moves back to that character's first byte. With a limit of 5, "abcd" and a
  // two-byte letter are cut to 4 bytes. Text that fits is left alone.
  while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80)
    length--;
  std::string out = header(WireFormat::ANNOUNCE);
  out.push_back(static_cast<char>(interrupt ? 1 : 0));
  putU16(out, static_cast<unsigned>(length));
  out.append(text, 0, length);
  return out;
}

}  // namespace ov

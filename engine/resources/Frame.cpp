/*
 * Stores a picture as a flat row of code points and draws it cell by cell through the display
 * manager. The cell at column x and row y has index y * width + x, and the same index finds its
 * style.
 */
#include <orvik/resources/Frame.h>

#include <orvik/core/Utf8.h>
#include <orvik/display/DisplayManager.h>

namespace ov {

Frame::Frame(int new_width, int new_height, std::string frame_str)
    : width(new_width), height(new_height), cells(decodeUtf8(frame_str)) {}

Frame::Frame(int new_width, int new_height, std::u32string new_cells, std::vector<CellStyle> new_styles)
    : width(new_width), height(new_height), cells(std::move(new_cells)), styles(std::move(new_styles)) {}

int Frame::getWidth() const { return width; }

int Frame::getHeight() const { return height; }

std::string Frame::getString() const { return encodeUtf8(cells); }

const std::u32string& Frame::getCells() const { return cells; }

const std::vector<CellStyle>& Frame::getStyles() const { return styles; }

int Frame::draw(Vector position, Color color, char32_t transparency) const {
  if (cells.empty())
    return 0;
  // Centres the cells on the position: a width of 3 gives offsets -1, 0 and 1, a width of 4 gives
  // -1.5 to 1.5.
  const float x_offset = (width - 1) * 0.5f;
  const float y_offset = (height - 1) * 0.5f;
  DisplayManager& display_manager = DisplayManager::getInstance();
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      const size_t index = static_cast<size_t>(y) * width + x;
      // The constructors do not check the length, so a picture with too few characters ends here,
      // and still counts as drawn.
      if (index >= cells.size())
        return 0;
      const char32_t c = cells[index];
      if (transparency != 0 && c == transparency)
        continue;
      Vector cell(position.getX() + x - x_offset, position.getY() + y - y_offset);
      int result = 0;
      // Cells past the end of the style list, or all cells when it is empty, take the sprite's
      // colour.
      if (index >= styles.size()) {
        result = display_manager.drawChar(cell, c, color);
      } else {
        const CellStyle& style = styles[index];
        if (style.transparent)
          continue;
        Rgb foreground = style.foreground ? *style.foreground : Rgb(color);
        // Without a background of its own the cell uses the overload that leaves the background to
        // the display.
        result = style.background ? display_manager.drawChar(cell, c, foreground, *style.background)
                                  : display_manager.drawChar(cell, c, foreground);
      }
      if (result != 0)
        return -1;
    }
  }
  return 0;
}

}  // namespace ov

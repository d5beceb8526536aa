/*
 * Stores a grid of screen cells in one vector, row after row, and compares, clears and fills it.
 * Writing through put is clipped to the grid, while at indexes the vector without a check.
 */
#include <orvik/display/CellFrame.h>

#include <algorithm>
#include <cstddef>

namespace ov {

CellFrame::CellFrame(int width, int height, Rgb background)
    : width(std::max(width, 0)), height(std::max(height, 0)) {
  // The members are named explicitly because the parameters hide them and may still be negative.
  cells.resize(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height));
  clear(background);
}

int CellFrame::getWidth() const { return width; }

int CellFrame::getHeight() const { return height; }

bool CellFrame::contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

const ScreenCell& CellFrame::at(int x, int y) const {
  // In a frame 80 wide, column 5 of row 2 is cell 165.
  return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

ScreenCell& CellFrame::at(int x, int y) {
  return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void CellFrame::put(int x, int y, const ScreenCell& cell) {
  if (contains(x, y))
    at(x, y) = cell;
}

void CellFrame::clear(Rgb background) {
  ScreenCell blank;
  blank.background = background;
  std::fill(cells.begin(), cells.end(), blank);
}

const std::vector<ScreenCell>& CellFrame::getCells() const { return cells; }

bool CellFrame::operator==(const CellFrame& other) const {
  // The sizes matter too: blank frames of 2 x 3 and 3 x 2 hold equal cells.
  return width == other.width && height == other.height && cells == other.cells;
}

bool CellFrame::operator!=(const CellFrame& other) const { return !(*this == other); }

}  // namespace ov

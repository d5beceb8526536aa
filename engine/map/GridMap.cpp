/*
 * Keeps the cells in one flat byte vector, column x of row y at y * width + x. The accessors test
 * contains() first, so a cell outside reads as closed and a write to it is dropped; data() gives
 * the bytes without that test.
 */
#include <orvik/map/GridMap.h>

#include <algorithm>
#include <cstddef>

namespace ov {

// The cell count uses the members, already clamped, so they must stay declared before `cells`: -2
// x 5 gives 0 cells.
GridMap::GridMap(int width, int height, bool open)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      cells(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height), open ? 1 : 0) {}

int GridMap::getWidth() const { return width; }

int GridMap::getHeight() const { return height; }

bool GridMap::contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

bool GridMap::isOpen(int x, int y) const {
  return contains(x, y) &&
         cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0;
}

void GridMap::setOpen(int x, int y, bool open) {
  if (contains(x, y))
    cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = open ? 1 : 0;
}

void GridMap::fill(bool open) { std::fill(cells.begin(), cells.end(), open ? 1 : 0); }

std::uint8_t* GridMap::data() { return cells.data(); }

const std::uint8_t* GridMap::data() const { return cells.data(); }

bool GridMap::operator==(const GridMap& other) const {
  return width == other.width && height == other.height && cells == other.cells;
}

bool GridMap::operator!=(const GridMap& other) const { return !(*this == other); }

}  // namespace ov

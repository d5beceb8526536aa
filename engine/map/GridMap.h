#ifndef OV_GRID_MAP_H
#define OV_GRID_MAP_H

#include <cstdint>
#include <vector>

namespace ov {

/// A rectangle of cells that are each open or closed: walkable in a generated map,
/// transparent for the field of view, seen in its result. Row after row, one byte per cell
/// (0 or 1), so that Python sees it as a NumPy array of booleans without a copy.
class GridMap {
 public:
  /// A map of no cells.
  GridMap() = default;
  /// A map of `width` x `height` cells, all `open`; a negative size counts as 0.
  GridMap(int width, int height, bool open = false);

  int getWidth() const;
  int getHeight() const;

  /// Whether column x, row y lies in the map.
  bool contains(int x, int y) const;

  /// Whether the cell at column x, row y is open; false outside the map.
  bool isOpen(int x, int y) const;

  /// Opens or closes the cell at column x, row y; a cell outside the map is left out.
  void setOpen(int x, int y, bool open);

  /// Opens or closes every cell.
  void fill(bool open);

  /// The cells, row after row, 1 for open and 0 for closed.
  ///@{
  std::uint8_t* data();
  const std::uint8_t* data() const;
  ///@}

  bool operator==(const GridMap& other) const;
  bool operator!=(const GridMap& other) const;

 private:
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> cells;
};

}  // namespace ov

#endif

#ifndef OV_CELL_H
#define OV_CELL_H

#include <orvik/world/Vector.h>

namespace ov {

/// One cell of the world's grid: column x and row y stand for the world position (x, y).
struct Cell {
  int x = 0;  ///< Column, the world's x.
  int y = 0;  ///< Row, the world's y.

  /// Same column and row.
  ///@{
  bool operator==(const Cell& other) const { return x == other.x && y == other.y; }
  bool operator!=(const Cell& other) const { return !(*this == other); }
  ///@}
};

/// The cell nearest a world position.
Cell cellAt(Vector position);

/// The world position a cell stands for.
Vector positionOf(Cell cell);

}  // namespace ov

#endif

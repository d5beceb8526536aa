#include <orvik/path/Cell.h>

#include <cmath>
#include <limits>

namespace ov {

namespace {

/// The nearest whole number; anything below 0 (NaN included) gives -1 and anything beyond
/// the int range the largest int, both of which lie outside every grid.
int nearestIndex(float value) {
  double rounded = std::round(static_cast<double>(value));
  if (!(rounded >= 0))
    return -1;
  if (rounded >= std::numeric_limits<int>::max())
    return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

}  // namespace

Cell cellAt(Vector position) { return Cell{nearestIndex(position.getX()), nearestIndex(position.getY())}; }

Vector positionOf(Cell cell) { return Vector(static_cast<float>(cell.x), static_cast<float>(cell.y)); }

}  // namespace ov

/*
 * Steps an index along stored waypoints; it may rest one past the last, which means done, and
 * `setIndex` can still bring it back to a waypoint.
 */
#include <orvik/path/Path.h>

#include <utility>

namespace ov {

Path::Path(std::vector<Vector> init_points) : points(std::move(init_points)) {}

std::vector<Vector> Path::getPoints() const { return points; }

int Path::getIndex() const { return index; }

int Path::setIndex(int new_index) {
  // An empty path refuses every index.
  if (new_index < 0 || new_index >= pointCount())
    return -1;
  index = new_index;
  return 0;
}

Vector Path::getCurrentPoint() const { return isDone() ? Vector() : points[index]; }

void Path::next() {
  if (index < pointCount())
    index++;
}

bool Path::isDone() const { return index >= pointCount(); }

int Path::pointCount() const { return static_cast<int>(points.size()); }

}  // namespace ov

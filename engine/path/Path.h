#ifndef OV_PATH_H
#define OV_PATH_H

#include <vector>

#include <orvik/world/Vector.h>

namespace ov {

/// Waypoints to visit in order and the index of the current one; the index equals the
/// number of points once the path is done. Copies are deep.
class Path {
 public:
  Path() = default;

  /// The waypoints, to be visited in order from the first.
  explicit Path(std::vector<Vector> init_points);

  /// Every waypoint, visited or not.
  std::vector<Vector> getPoints() const;

  /// The current waypoint's index; the number of points once the path is done.
  int getIndex() const;

  /// 0 when `new_index` names a waypoint and was stored; -1 otherwise, unchanged.
  int setIndex(int new_index);

  /// The current waypoint, or (0, 0) once the path is done.
  Vector getCurrentPoint() const;

  /// Moves to the next waypoint, never past the end.
  void next();

  /// Whether every waypoint has been passed.
  bool isDone() const;

 private:
  int pointCount() const;

  std::vector<Vector> points;
  int index = 0;
};

}  // namespace ov

#endif

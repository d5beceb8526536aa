#include <orvik/map/Fov.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <orvik/core/LogManager.h>

namespace ov {

namespace {

/// One eighth of the view: cells are met row by row away from the origin (depth) and along
/// each row from the axis (column 0) to the diagonal (column = depth). The limits keep every
/// cell met inside the map, so that the loops test no bounds.
struct Octant {
  const std::uint8_t* transparent;  // at the origin
  std::uint8_t* seen;               // at the origin
  long depth_step;
  long column_step;
  int depth_limit;
  int column_limit;
  bool touching;
};

/// One row of an octant: the cell of column c lies c steps from the row's start. Cells are
/// looked at a run of equal ones at a time, with the byte searches of the C library where the
/// row lies along a line of the map.
struct Row {
  const std::uint8_t* transparent;
  std::uint8_t* seen;
  long step;

  bool isOpen(long column) const { return transparent[column * step] != 0; }

  /// The first column from `from` on, by `direction` (1 or -1) up to `to`, whose cell is not
  /// `open`; the column after `to` when there is none.
  long runEnd(long from, long to, long direction, bool open) const {
    auto count = static_cast<std::size_t>((to - from) * direction + 1);
    int other = open ? 0 : 1;
    const std::uint8_t* at = transparent + from * step;
    if (direction * step == 1) {
      const void* hit = std::memchr(at, other, count);
      return hit ? from + direction * (static_cast<const std::uint8_t*>(hit) - at) : to + direction;
    }
    if (direction * step == -1) {
      const void* hit = memrchr(transparent + to * step, other, count);
      return hit ? from + direction * (at - static_cast<const std::uint8_t*>(hit)) : to + direction;
    }
    long column = from;
    while (column != to + direction && isOpen(column) == open)
      column += direction;
    return column;
  }

  /// Marks the cells of columns `low` to `high` seen; none when low > high.
  void see(long low, long high) const {
    if (low > high)
      return;
    auto count = static_cast<std::size_t>(high - low + 1);
    if (step == 1 || step == -1) {
      std::memset(seen + (step == 1 ? low : -high), 1, count);
      return;
    }
    for (long column = low; column <= high; column++)
      seen[column * step] = 1;
  }
};

/// What every octant shares: the radius, the last column of each row within it (or, where
/// `inside`, strictly inside it) up to the farthest row of the map, and whether walls are seen.
struct Reach {
  int radius;
  std::vector<int> last_column;
  bool light_walls;
};

Reach reachOf(int radius, bool inside, int farthest, bool light_walls) {
  int rows = std::min(radius, farthest);
  Reach reach{radius, std::vector<int>(static_cast<size_t>(rows) + 1), light_walls};
  long long squared = static_cast<long long>(radius) * radius - (inside ? 1 : 0);
  int column = rows;
  for (int depth = 0; depth <= rows; depth++) {
    while (column >= 0 && static_cast<long long>(column) * column + static_cast<long long>(depth) * depth > squared)
      column--;
    reach.last_column[static_cast<size_t>(depth)] = column;
  }
  return reach;
}

// Recursive shadowcasting. The view between two slopes (column over depth, in float as the
// reference results were computed) narrows at each wall; a run of walls starts a narrower
// scan of the rows beyond it. Columns go from the diagonal down to the axis. Only the first
// and last cells of a row and the edges of walls need a slope: the cells between are plain.
float lowSlope(int column, int depth) {
  return (static_cast<float>(column) - 0.5f) / (static_cast<float>(depth) + 0.5f);
}

float highSlope(int column, int depth) {
  return (static_cast<float>(column) + 0.5f) / (static_cast<float>(depth) - 0.5f);
}

/// The largest column up to `last` whose cell reaches below `start`; -1 for none.
int firstShadowColumn(float start, int depth, int last) {
  auto above = [&](int column) { return start < lowSlope(column, depth); };
  int column = std::min(last, static_cast<int>(start * (static_cast<float>(depth) + 0.5f) + 0.5f));
  while (column < last && !above(column + 1))
    column++;
  while (column >= 0 && above(column))
    column--;
  return column;
}

/// The smallest column from 0 whose cell reaches above `end`.
int lastShadowColumn(float end, int depth, int first) {
  auto below = [&](int column) { return end > highSlope(column, depth); };
  int column = std::max(0, static_cast<int>(std::ceil(end * (static_cast<float>(depth) - 0.5f) - 0.5f)));
  while (column > 0 && !below(column - 1))
    column--;
  while (column <= first && below(column))
    column++;
  return column;
}

void castShadow(const Octant& octant, const Reach& reach, int row, float start, float end) {
  int last_depth = std::min(reach.radius, octant.depth_limit);
  for (int depth = row; depth <= last_depth && start >= end; depth++) {
    int first = firstShadowColumn(start, depth, std::min(depth, octant.column_limit));
    int last = lastShadowColumn(end, depth, first);
    Row line{octant.transparent + depth * octant.depth_step, octant.seen + depth * octant.depth_step,
             octant.column_step};
    int lit_to = reach.last_column[static_cast<size_t>(depth)];
    bool deeper = depth < reach.radius;
    bool blocked = false;
    for (long column = first; column >= last;) {
      bool open = line.isOpen(column);
      long run_end = line.runEnd(column, last, -1, open);
      if (open || reach.light_walls)
        line.see(run_end + 1, std::min<long>(column, lit_to));
      if (blocked) {
        if (open) {
          blocked = false;
          start = lowSlope(static_cast<int>(column) + 1, depth);
        }
      } else if (!open && deeper) {
        blocked = true;
        castShadow(octant, reach, depth + 1, start, highSlope(static_cast<int>(column), depth));
      }
      column = run_end;
    }
    if (blocked)
      return;
  }
}

// Symmetric shadowcasting. A floor cell is seen only where its centre lies within the view, a
// wall wherever the view reaches it. Columns go from the axis up to the diagonal. The columns
// of a row come from exact fractions; in half of the octants a cell that only touches the edge
// of the view is looked at too, as in the reference. Whether a centre lies within the view is
// decided in float, as there.
struct Slope {
  long num;
  long den;

  /// depth times the slope, in float.
  float at(int depth) const { return static_cast<float>(depth) * (static_cast<float>(num) / static_cast<float>(den)); }
};

long floorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

long ceilDiv(long a, long b) { return -floorDiv(-a, b); }

/// The slope through the edge of the cell at `column` nearer the axis.
Slope edgeSlope(long column, int depth) { return Slope{2 * column - 1, 2L * depth}; }

void scanSymmetric(const Octant& octant, const Reach& reach, int depth, Slope start, Slope end) {
  if (depth > reach.radius || depth > octant.depth_limit)
    return;
  long first = octant.touching ? ceilDiv(2 * depth * start.num - start.den, 2 * start.den)
                               : floorDiv(2 * depth * start.num + start.den, 2 * start.den);
  long last = octant.touching ? floorDiv(2 * depth * end.num + end.den, 2 * end.den)
                              : ceilDiv(2 * depth * end.num - end.den, 2 * end.den);
  last = std::min<long>(last, octant.column_limit);
  long lit_to = std::min<long>(last, reach.last_column[static_cast<size_t>(depth)]);
  long floors_from = static_cast<long>(std::ceil(start.at(depth)));
  long floors_to = std::min(lit_to, static_cast<long>(std::floor(end.at(depth))));
  long walls_to = reach.light_walls ? lit_to : first - 1;
  Row line{octant.transparent + depth * octant.depth_step, octant.seen + depth * octant.depth_step,
           octant.column_step};
  enum { NONE, FLOOR, WALL } previous = NONE;
  for (long column = first; column <= last;) {
    bool open = line.isOpen(column);
    long run_end = line.runEnd(column, last, 1, open);
    if (open)
      line.see(std::max(column, floors_from), std::min(run_end - 1, floors_to));
    else
      line.see(column, std::min(run_end - 1, walls_to));
    if (previous == WALL && open)
      start = edgeSlope(column, depth);
    else if (previous == FLOOR && !open)
      scanSymmetric(octant, reach, depth + 1, start, edgeSlope(column, depth));
    previous = open ? FLOOR : WALL;
    column = run_end;
  }
  if (previous == FLOOR)
    scanSymmetric(octant, reach, depth + 1, start, end);
}

}  // namespace

int computeFov(const GridMap& transparent, int x, int y, int radius, bool light_walls, FovAlgorithm algorithm,
               GridMap& seen) {
  int width = transparent.getWidth();
  int height = transparent.getHeight();
  if (!transparent.contains(x, y)) {
    LogManager::getInstance().writeLog("computeFov(): origin (%d, %d) lies outside the map of %d x %d cells.", x, y,
                                       width, height);
    return -1;
  }
  if (radius < 0) {
    LogManager::getInstance().writeLog("computeFov(): radius %d is negative.", radius);
    return -1;
  }
  if (&seen == &transparent)
    return computeFov(GridMap(transparent), x, y, radius, light_walls, algorithm, seen);
  if (seen.getWidth() == width && seen.getHeight() == height)
    seen.fill(false);
  else
    seen = GridMap(width, height);
  int right = width - 1 - x;
  int down = height - 1 - y;
  int farthest = std::max({x, y, right, down});
  if (radius == 0) {
    int across = std::max(width - x, x);
    int along = std::max(height - y, y);
    radius = static_cast<int>(std::sqrt(across * across + along * along)) + 1;
  }
  Reach reach = reachOf(radius, algorithm == FovAlgorithm::SYMMETRIC_SHADOWCAST, farthest, light_walls);
  long origin = static_cast<long>(y) * width + x;
  const std::uint8_t* from = transparent.data() + origin;
  std::uint8_t* to = seen.data() + origin;
  struct Axis {
    long step;
    int limit;
  };
  const Axis axes[4] = {{1, right}, {-1, x}, {width, down}, {-static_cast<long>(width), y}};
  const int pairs[8][3] = {{0, 2, 0}, {0, 3, 1}, {1, 2, 1}, {1, 3, 0}, {2, 0, 0}, {2, 1, 1}, {3, 0, 1}, {3, 1, 0}};
  for (const auto& pair : pairs) {
    const Axis& depth = axes[pair[0]];
    const Axis& column = axes[pair[1]];
    Octant octant{from, to, depth.step, column.step, depth.limit, column.limit, pair[2] != 0};
    if (algorithm == FovAlgorithm::SHADOW)
      castShadow(octant, reach, 1, 1.0f, 0.0f);
    else
      scanSymmetric(octant, reach, 1, Slope{0, 1}, Slope{1, 1});
  }
  // Recursive shadowcasting always sees its origin; the symmetric view sees it as any other cell.
  *to = algorithm == FovAlgorithm::SHADOW || light_walls || *from ? 1 : 0;
  return 0;
}

}  // namespace ov

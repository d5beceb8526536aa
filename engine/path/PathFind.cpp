#include <orvik/path/PathFind.h>

#include <orvik/path/PathFindDeleter.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include <orvik/core/EventPath.h>
#include <orvik/core/LogManager.h>
#include <orvik/path/PathManager.h>
#include <orvik/world/Geometry.h>
#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

namespace ov {

namespace {

/// A boundary extent as a number of grid cells: truncated, 0 when negative or beyond int.
int gridExtent(float extent) {
  if (!(extent >= 0) || extent >= 2147483648.0f)
    return 0;
  return static_cast<int>(extent);
}

float straightDistance(Cell a, Cell b) {
  double dx = static_cast<double>(a.x) - b.x;
  double dy = static_cast<double>(a.y) - b.y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

const float DIAGONAL_STEP = straightDistance(Cell{0, 0}, Cell{1, 1});

uint32_t bitsOf(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

/// The key of an open cell: its f above, so that the smaller f comes first (f is never
/// negative, and the bits of such floats order as the floats do), and below its place in
/// the order of opening counted down, so that among equal f the cell opened last comes first.
uint64_t keyOf(float f, uint32_t place) {
  return uint64_t{bitsOf(f)} << 32 | (std::numeric_limits<uint32_t>::max() - place);
}

uint32_t placeOf(uint64_t key) { return std::numeric_limits<uint32_t>::max() - static_cast<uint32_t>(key); }

}  // namespace

PathFind::PathFind(Object* p_object, Cell init_start, Cell init_goal, const Object* p_target)
    : object(p_object), start(init_start), goal(init_goal) {
  if (p_target) {
    has_target = true;
    target_box = p_target->getBox();
  }
  Box boundary = WorldManager::getInstance().getBoundary();
  int boundary_columns = gridExtent(boundary.getHorizontal());
  int boundary_rows = gridExtent(boundary.getVertical());
  if (boundary_columns == 0 || boundary_rows == 0)
    return;
  columns = boundary_columns;
  rows = boundary_rows;
  if (!isInGrid(start) || static_cast<int64_t>(columns) * rows > std::numeric_limits<int>::max())
    return;
  try {
    allocate();
  } catch (const std::bad_alloc&) {
    flags.clear();
  }
}

// The flags come last: a search has a grid once they are there.
void PathFind::allocate() {
  auto cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  blocked = BlockedCells(object, columns, rows, goal);
  places.reset(new uint32_t[cells]);
  places[indexOf(start)] = 0;
  reached.reserve(cells);
  reached.push_back(Reached{0, 0, indexOf(start), indexOf(start)});
  open_list.reserve(cells);
  flags.assign(cells, 0);
}

bool PathFind::isAllocated() const { return !flags.empty(); }

bool PathFind::isInGrid(Cell cell) const {
  return cell.x >= 0 && cell.y >= 0 && cell.x < columns && cell.y < rows;
}

int PathFind::indexOf(Cell cell) const { return cell.y * columns + cell.x; }

Cell PathFind::cellOf(int index) const { return Cell{index % columns, index / columns}; }

PathFind::Reached& PathFind::reachedAt(int index) { return reached[places[index]]; }

const PathFind::Reached& PathFind::reachedAt(int index) const { return reached[places[index]]; }

int PathFind::cycleOnce() {
  if (!isAllocated()) {
    LogManager::getInstance().writeLog("PathFind::cycleOnce(): node graph not allocated.  Cannot find path.");
    return NO_PATH;
  }
  blocked.update();
  int current = takeBestOpen();
  flags[current] = CLOSED;
  Cell cell = cellOf(current);
  if (cell == goal)
    found = true;
  if (has_target && touchesTarget(cell)) {
    found = true;
    goal = cell;
  }
  if (found)
    return PATH_FOUND;
  expand(cell);
  return open_count > 0 ? SEARCHING : NO_PATH;
}

int PathFind::takeBestOpen() {
  while (!open_list.isEmpty()) {
    uint64_t key = open_list.pop();
    const Reached& best = reached[placeOf(key)];
    if ((flags[best.cell] & OPEN) && keyOf(best.f, placeOf(key)) == key) {
      open_count--;
      return best.cell;
    }
  }
  return indexOf(start);
}

bool PathFind::touchesTarget(Cell cell) const {
  Box target_at_goal = target_box;
  target_at_goal.setCorner(target_box.getCorner() + positionOf(goal));
  return boxIntersectsBox(getWorldBox(object, positionOf(cell)), target_at_goal);
}

// The neighbours go row by row from the top left, the order in which they are opened deciding
// between equal costs. Each neighbour's blocked state is read once: a diagonal step needs the
// two cells beside it.
void PathFind::expand(Cell current) {
  int from = indexOf(current);
  float g = reachedAt(from).g;
  bool inside_x[3] = {current.x > 0, true, current.x + 1 < columns};
  bool inside_y[3] = {current.y > 0, true, current.y + 1 < rows};
  bool free[3][3];
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++)
      free[dy + 1][dx + 1] = inside_x[dx + 1] && inside_y[dy + 1] && !blocked.isBlocked(from + dy * columns + dx);
  for (int dy = -1; dy <= 1; dy++) {
    for (int dx = -1; dx <= 1; dx++) {
      int index = from + dy * columns + dx;
      if ((dx == 0 && dy == 0) || !free[dy + 1][dx + 1] || (flags[index] & CLOSED))
        continue;
      bool diagonal = dx != 0 && dy != 0;
      if (diagonal && !free[1][dx + 1] && !free[dy + 1][1])
        continue;
      offer(Cell{current.x + dx, current.y + dy}, index, from, (diagonal ? DIAGONAL_STEP : 1.0f) + g);
    }
  }
}

// An open cell keeps its place, and its key while its f stays the same; an equal cost
// also takes the new way.
void PathFind::offer(Cell neighbour, int index, int from, float g_new) {
  if (flags[index] & OPEN) {
    Reached& known = reachedAt(index);
    if (g_new > known.g)
      return;
    if (g_new == known.g) {
      known.parent = from;
      return;
    }
    float old_f = known.f;
    known = Reached{g_new, g_new + straightDistance(neighbour, goal), index, from};
    if (known.f != old_f)
      queue(places[index]);
    return;
  }
  places[index] = static_cast<uint32_t>(reached.size());
  reached.push_back(Reached{g_new, g_new + straightDistance(neighbour, goal), index, from});
  flags[index] = OPEN;
  open_count++;
  queue(places[index]);
}

void PathFind::queue(uint32_t place) { open_list.push(keyOf(reached[place].f, place)); }

Path PathFind::getPath() const {
  if (!found)
    return Path();
  std::vector<Vector> points;
  for (int index = indexOf(goal); index != indexOf(start); index = reachedAt(index).parent)
    points.push_back(positionOf(cellOf(index)));
  points.push_back(positionOf(start));
  std::reverse(points.begin(), points.end());
  return Path(points);
}

Object* PathFind::getObject() const { return object; }

bool PathFind::hasTarget() const { return has_target; }

Cell PathFind::getStart() const { return start; }

Cell PathFind::getGoal() const { return goal; }

bool PathFind::isFound() const { return found; }

void PathFindDeleter::operator()(PathFind* p_search) const {
  if (!p_search)
    return;
  PathManager::getInstance().removeSearch(p_search);
  delete p_search;
}

}  // namespace ov

#include "path/PathFind.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/EventPath.h"
#include "core/LogManager.h"
#include "core/ObjectListIterator.h"
#include "path/PathManager.h"
#include "world/Geometry.h"
#include "world/Object.h"
#include "world/WorldManager.h"

namespace ov {

namespace {

/// A boundary extent as a number of grid cells: truncated, 0 when negative or beyond int.
int gridExtent(float extent) {
  if (!(extent >= 0) || extent >= 2147483648.0f)
    return 0;
  return static_cast<int>(extent);
}

/// Grid lines first to last, both included; empty when first > last.
struct Span {
  int first;
  int last;
};

/// The lines of a grid `cells` long on which a box of `own_extent` from `own_corner`, moved
/// to the line, may meet a box of `other_extent` from `other_corner`: every line where it
/// does, widened by more than the rounding of the box arithmetic; all lines when that is
/// not a number.
Span spanMeeting(float other_corner, float other_extent, float own_corner, float own_extent, int cells) {
  double low = static_cast<double>(other_corner) - own_corner - std::max(own_extent, 0.0f);
  double high = static_cast<double>(other_corner) + std::max(other_extent, 0.0f) - own_corner;
  double slack = 1e-3 + 1e-6 * (std::fabs(other_corner) + std::fabs(other_extent) + std::fabs(own_corner) +
                                std::fabs(own_extent) + cells);
  low = std::floor(low - slack);
  high = std::ceil(high + slack);
  if (std::isnan(low) || std::isnan(high))
    return Span{0, cells - 1};
  return Span{static_cast<int>(std::clamp(low, 0.0, static_cast<double>(cells))),
              static_cast<int>(std::clamp(high, -1.0, cells - 1.0))};
}

float straightDistance(Cell a, Cell b) {
  double dx = static_cast<double>(a.x) - b.x;
  double dy = static_cast<double>(a.y) - b.y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

bool PathFind::LaterFirst::operator()(const OpenEntry& a, const OpenEntry& b) const {
  if (a.f != b.f)
    return a.f > b.f;
  return a.order < b.order;
}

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
  if (!isInGrid(start))
    return;
  try {
    nodes.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  } catch (const std::bad_alloc&) {
    nodes.clear();
  }
}

bool PathFind::isAllocated() const { return !nodes.empty(); }

bool PathFind::isInGrid(Cell cell) const {
  return cell.x >= 0 && cell.y >= 0 && cell.x < columns && cell.y < rows;
}

PathFind::PathNode& PathFind::node(Cell cell) {
  return nodes[static_cast<size_t>(cell.y) * static_cast<size_t>(columns) + static_cast<size_t>(cell.x)];
}

const PathFind::PathNode& PathFind::node(Cell cell) const {
  return nodes[static_cast<size_t>(cell.y) * static_cast<size_t>(columns) + static_cast<size_t>(cell.x)];
}

int PathFind::cycleOnce() {
  if (!isAllocated()) {
    LogManager::getInstance().writeLog("PathFind::cycleOnce(): node graph not allocated.  Cannot find path.");
    return NO_PATH;
  }
  markBlockedIfStale();
  Cell current = takeBestOpen();
  node(current).closed = true;
  if (current == goal)
    found = true;
  if (has_target && touchesTarget(current)) {
    found = true;
    goal = current;
  }
  if (found)
    return PATH_FOUND;
  expand(current);
  return open_count > 0 ? SEARCHING : NO_PATH;
}

Cell PathFind::takeBestOpen() {
  while (!open_list.empty()) {
    OpenEntry best = open_list.top();
    open_list.pop();
    PathNode& best_node = node(best.cell);
    if (best_node.open && best_node.f == best.f) {
      best_node.open = false;
      open_count--;
      return best.cell;
    }
  }
  return start;
}

bool PathFind::touchesTarget(Cell cell) const {
  Box target_at_goal = target_box;
  target_at_goal.setCorner(target_box.getCorner() + positionOf(goal));
  return boxIntersectsBox(getWorldBox(object, positionOf(cell)), target_at_goal);
}

void PathFind::expand(Cell current) {
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++)
      if ((dx != 0 || dy != 0) && mayStep(current, dx, dy))
        offer(Cell{current.x + dx, current.y + dy}, current);
}

bool PathFind::mayStep(Cell current, int dx, int dy) const {
  Cell neighbour{current.x + dx, current.y + dy};
  if (!isInGrid(neighbour) || node(neighbour).closed || isBlocked(neighbour))
    return false;
  if (dx == 0 || dy == 0)
    return true;
  return !(isBlocked(Cell{current.x + dx, current.y}) && isBlocked(Cell{current.x, current.y + dy}));
}

void PathFind::offer(Cell neighbour, Cell current) {
  float g_new = straightDistance(neighbour, current) + node(current).g;
  PathNode& next = node(neighbour);
  if (next.open && g_new > next.g)
    return;
  float old_f = next.f;
  next.parent = current;
  next.g = g_new;
  next.f = g_new + straightDistance(neighbour, goal);
  if (!next.open) {
    next.open = true;
    next.order = opened++;
    open_count++;
  } else if (next.f == old_f) {
    return;
  }
  open_list.push(OpenEntry{next.f, next.order, neighbour});
}

bool PathFind::isBlocked(Cell cell) const { return node(cell).blocked == 1; }

void PathFind::markBlockedIfStale() {
  uint64_t version = WorldManager::getInstance().getSceneGraph().solidVersion();
  Box box = object->getBox();
  if (blocked_marked && version == blocked_version && box == blocked_box)
    return;
  blocked_marked = true;
  blocked_version = version;
  blocked_box = box;
  markBlocked();
}

// The first HARD object met, in the order of the solid list, decides a cell, as it does in a
// collision test of the object standing there.
void PathFind::markBlocked() {
  for (PathNode& each : nodes)
    each.blocked = UNDECIDED;
  const ObjectList& solid = WorldManager::getInstance().getSceneGraph().solidObjects();
  ObjectListIterator li(&solid);
  for (li.first(); !li.isDone(); li.next()) {
    const Object* p_other = li.currentObject();
    if (p_other != object && p_other->getSolidness() == HARD)
      markCellsMeeting(p_other);
  }
}

void PathFind::markCellsMeeting(const Object* p_other) {
  Box other = getWorldBox(p_other);
  const Box& own = blocked_box;
  Span x = spanMeeting(other.getCorner().getX(), other.getHorizontal(), own.getCorner().getX(),
                       own.getHorizontal(), columns);
  Span y = spanMeeting(other.getCorner().getY(), other.getVertical(), own.getCorner().getY(),
                       own.getVertical(), rows);
  int8_t decision = boxContainsPosition(other, positionOf(goal)) ? 0 : 1;
  Box standing = own;
  for (int row = y.first; row <= y.last; row++)
    for (int column = x.first; column <= x.last; column++) {
      Cell cell{column, row};
      PathNode& each = node(cell);
      standing.setCorner(own.getCorner() + positionOf(cell));  // as getWorldBox() places it
      if (each.blocked == UNDECIDED && boxIntersectsBox(standing, other))
        each.blocked = decision;
    }
}

Path PathFind::getPath() const {
  if (!found)
    return Path();
  std::vector<Vector> points;
  for (Cell cell = goal; cell != start; cell = node(cell).parent)
    points.push_back(positionOf(cell));
  points.push_back(positionOf(start));
  std::reverse(points.begin(), points.end());
  return Path(points);
}

Object* PathFind::getObject() const { return object; }

bool PathFind::hasTarget() const { return has_target; }

Cell PathFind::getStart() const { return start; }

Cell PathFind::getGoal() const { return goal; }

bool PathFind::isFound() const { return found; }

void discardSearch(PathFind* p_search) {
  if (!p_search)
    return;
  PathManager::getInstance().removeSearch(p_search);
  delete p_search;
}

}  // namespace ov

#ifndef OVTEST_LIST_SEARCH_H
#define OVTEST_LIST_SEARCH_H

#include <algorithm>
#include <cmath>
#include <vector>

#include <orvik/core/EventPath.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/path/Cell.h>
#include <orvik/world/Geometry.h>
#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

namespace ovtest {

/// The path search as plainly written, to hold the engine's search against: open and closed
/// lists walked from end to start, and a cell blocked when the object standing there would
/// overlap a HARD object found by testing every solid object in the world, unless that
/// object covers the goal. The grid is the world boundary's.
class ListSearch {
 public:
  ListSearch(const ov::Object* p_object, ov::Cell start, ov::Cell goal)
      : object(p_object),
        start(start),
        goal(goal),
        columns(static_cast<int>(ov::WorldManager::getInstance().getBoundary().getHorizontal())),
        rows(static_cast<int>(ov::WorldManager::getInstance().getBoundary().getVertical())),
        nodes(static_cast<size_t>(columns) * static_cast<size_t>(rows)) {}

  /// Cycles until the search ends; its result.
  int run() {
    int result = ov::SEARCHING;
    while (result == ov::SEARCHING)
      result = cycle();
    return result;
  }

  /// Expands one cell; the result.
  int cycle() {
    int result = cycleOnce();
    cycles++;
    found = result == ov::PATH_FOUND;
    return result;
  }

  /// How many cycles the search took.
  int getCycles() const { return cycles; }

  /// The cells from the start to the goal; empty when the goal was not reached.
  std::vector<ov::Vector> getPoints() const {
    std::vector<ov::Vector> points;
    if (!found)
      return points;
    for (ov::Cell c = goal; c != start; c = at(c).parent)
      points.push_back(ov::positionOf(c));
    points.push_back(ov::positionOf(start));
    std::reverse(points.begin(), points.end());
    return points;
  }

 private:
  struct Node {
    float g = 0;
    float f = 0;
    ov::Cell parent;
  };

  Node& at(ov::Cell c) { return nodes[static_cast<size_t>(c.y) * columns + c.x]; }
  const Node& at(ov::Cell c) const { return nodes[static_cast<size_t>(c.y) * columns + c.x]; }

  static bool contains(const std::vector<ov::Cell>& list, ov::Cell c) {
    return std::find(list.begin(), list.end(), c) != list.end();
  }

  static float length(ov::Cell a, ov::Cell b) {
    double dx = static_cast<double>(a.x) - b.x;
    double dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }

  bool blocked(ov::Cell c) const {
    ov::Box standing = ov::getWorldBox(object, ov::positionOf(c));
    const ov::ObjectList& solid = ov::WorldManager::getInstance().getSceneGraph().solidObjects();
    ov::ObjectListIterator li(&solid);
    for (li.first(); !li.isDone(); li.next()) {
      const ov::Object* p_other = li.currentObject();
      if (p_other != object && p_other->getSolidness() == ov::Solidness::HARD &&
          ov::boxIntersectsBox(standing, ov::getWorldBox(p_other)))
        return !ov::boxContainsPosition(ov::getWorldBox(p_other), ov::positionOf(goal));
    }
    return false;
  }

  ov::Cell takeBest() {
    if (open.empty())
      return start;
    size_t best = open.size() - 1;
    for (size_t i = open.size(); i-- > 0;)
      if (at(open[i]).f < at(open[best]).f)
        best = i;
    ov::Cell current = open[best];
    open.erase(open.begin() + static_cast<long>(best));
    return current;
  }

  bool mayStep(ov::Cell current, int dx, int dy) const {
    ov::Cell n{current.x + dx, current.y + dy};
    if (n.x < 0 || n.y < 0 || n.x >= columns || n.y >= rows || contains(closed, n) || blocked(n))
      return false;
    return dx == 0 || dy == 0 ||
           !(blocked(ov::Cell{current.x + dx, current.y}) && blocked(ov::Cell{current.x, current.y + dy}));
  }

  int cycleOnce() {
    ov::Cell current = takeBest();
    closed.push_back(current);
    if (current == goal)
      return ov::PATH_FOUND;
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) {
        ov::Cell n{current.x + dx, current.y + dy};
        if ((dx == 0 && dy == 0) || !mayStep(current, dx, dy))
          continue;
        float g_new = length(n, current) + at(current).g;
        bool listed = contains(open, n);
        if (listed && g_new > at(n).g)
          continue;
        if (!listed)
          open.push_back(n);
        at(n) = Node{g_new, g_new + length(n, goal), current};
      }
    return open.empty() ? ov::NO_PATH : ov::SEARCHING;
  }

  const ov::Object* object;
  ov::Cell start;
  ov::Cell goal;
  int columns;
  int rows;
  std::vector<Node> nodes;
  std::vector<ov::Cell> open;
  std::vector<ov::Cell> closed;
  int cycles = 0;
  bool found = false;
};

}  // namespace ovtest

#endif

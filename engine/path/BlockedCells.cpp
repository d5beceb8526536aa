/*
 * Works out on which grid cells a box would overlap HARD objects, and redoes only what a change in
 * the world touches. `update` compares versions, then decides either everything or the area around
 * each changed box. A searching object starts from the shared cells kept for its box, and decides
 * again around itself and around HARD objects covering its goal. Deciding resets an area to
 * UNDECIDED and lets each HARD object in turn settle the cells it meets. Cells that none of them
 * meets stay UNDECIDED and count as walkable.
 */
#include <orvik/path/BlockedCells.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <orvik/core/ObjectList.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/path/PathManager.h>
#include <orvik/world/Geometry.h>
#include <orvik/world/Object.h>
#include <orvik/world/SceneGraph.h>
#include <orvik/world/WorldManager.h>

namespace ov {

namespace {

/// More than the rounding of box arithmetic on values of these sizes.
double slackFor(double a, double b, double c, double d) {
  // The second part grows with the values, as float rounding does: sizes adding up to 1000 give
  // 0.002.
  return 1e-3 + 1e-6 * (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d));
}

}  // namespace

BlockedCells::BlockedCells(Box box, int init_columns, int init_rows)
    : columns(init_columns),
      rows(init_rows),
      cells(static_cast<size_t>(init_columns) * static_cast<size_t>(init_rows), UNDECIDED),
      own_box(box) {}

BlockedCells::BlockedCells(const Object* p_object, int init_columns, int init_rows, Cell init_goal)
    : object(p_object),
      has_goal(true),
      goal(init_goal),
      columns(init_columns),
      rows(init_rows),
      cells(static_cast<size_t>(init_columns) * static_cast<size_t>(init_rows), UNDECIDED) {}

void BlockedCells::update() {
  SceneGraph& graph = WorldManager::getInstance().getSceneGraph();
  uint64_t version = graph.solidVersion();
  Box box = object ? object->getBox() : own_box;
  if (decided && version == decided_version && box == own_box)
    return;
  std::vector<Box> changes;
  // The first call, a changed box or a false answer from solidChangesSince() leads to deciding
  // everything.
  bool only_changes = decided && box == own_box && graph.solidChangesSince(decided_version, changes);
  decided = true;
  decided_version = version;
  // Stored before any deciding, because the areas below are measured with own_box.
  own_box = box;
  if (!only_changes) {
    decideAll();
    return;
  }
  for (Box change : changes)
    decideAround(change);
}

GridMap BlockedCells::walkableCells() const {
  GridMap walkable(columns, rows);
  // UNDECIDED is open as well as FREE: no HARD object claimed that cell.
  std::transform(cells.begin(), cells.end(), walkable.data(), [](uint8_t cell) { return cell == BLOCKED ? 0 : 1; });
  return walkable;
}

// A searching object's cells never match, even for an equal box, since they leave out the object
// itself and depend on its goal.
bool BlockedCells::isSharedFor(Box box, int grid_columns, int grid_rows) const {
  return !object && own_box == box && columns == grid_columns && rows == grid_rows;
}

// A searching object's cells differ from the shared ones only where it would meet itself or a
// HARD object that covers the goal.
void BlockedCells::decideAll() {
  SceneGraph& graph = WorldManager::getInstance().getSceneGraph();
  if (!object) {
    decide(wholeGrid(), graph.solidObjects());
    return;
  }
  // Fills this object's own vector, so the decisions below leave the shared cells untouched.
  cells = PathManager::getInstance().sharedBlockedCells(own_box, columns, rows).cells;
  decideAround(getWorldBox(object));
  ObjectList near_goal = graph.solidObjectsNear(Box(positionOf(goal), 0, 0));
  ObjectListIterator li(&near_goal);
  for (li.first(); !li.isDone(); li.next()) {
    const Object* p_other = li.currentObject();
    Box other = getWorldBox(p_other);
    if (p_other != object && p_other->getSolidness() == Solidness::HARD &&
        boxContainsPosition(other, positionOf(goal)))
      decideAround(other);
  }
}

// Resetting the area also drops what unchanged objects had decided there, so the solid objects are
// gathered around the whole area, not just around `world_box`.
void BlockedCells::decideAround(Box world_box) {
  Area area = areaMeeting(world_box);
  if (area.columns.first <= area.columns.last && area.rows.first <= area.rows.last)
    decide(area, WorldManager::getInstance().getSceneGraph().solidObjectsNear(worldBoxOver(area)));
}

BlockedCells::Area BlockedCells::wholeGrid() const { return Area{Span{0, columns - 1}, Span{0, rows - 1}}; }

BlockedCells::Area BlockedCells::areaMeeting(Box world_box) const {
  Area grid = wholeGrid();
  return Area{linesMeeting(world_box.getCorner().getX(), world_box.getHorizontal(),
                           own_box.getCorner().getX(), own_box.getHorizontal(), grid.columns),
              linesMeeting(world_box.getCorner().getY(), world_box.getVertical(), own_box.getCorner().getY(),
                           own_box.getVertical(), grid.rows)};
}

// With a box 2 wide at corner x 0 and columns 3 to 5, the extent is 2 + 2 = 4 from x 3, so 3 to 7,
// before a slack of just over 1 is added on each side. Objects gathered needlessly do no harm, as
// decideMeeting() tests each one.
Box BlockedCells::worldBoxOver(Area area) const {
  Vector corner = own_box.getCorner();
  auto extent = [](float own, Span lines) {
    return std::max(own, 0.0f) + static_cast<float>(lines.last - lines.first);
  };
  float horizontal = extent(own_box.getHorizontal(), area.columns);
  float vertical = extent(own_box.getVertical(), area.rows);
  float left = corner.getX() + static_cast<float>(area.columns.first);
  float top = corner.getY() + static_cast<float>(area.rows.first);
  auto slack = static_cast<float>(1 + slackFor(left, top, horizontal, vertical));
  return Box(Vector(left - slack, top - slack), horizontal + 2 * slack, vertical + 2 * slack);
}

// The objects are read a batch at a time before their cells are decided, so that they are
// fetched from memory side by side.
void BlockedCells::decide(Area area, const ObjectList& solid) {
  auto width = static_cast<size_t>(area.columns.last - area.columns.first + 1);
  for (int row = area.rows.first; row <= area.rows.last; row++)
    std::fill_n(cells.begin() + static_cast<long>(row) * columns + area.columns.first, width, UNDECIDED);
  std::array<Box, 64> batch;
  size_t count = 0;
  auto decideBatch = [&] {
    for (size_t i = 0; i < count; i++)
      decideMeeting(batch[i], area);
    count = 0;
  };
  ObjectListIterator li(&solid);
  for (li.first(); !li.isDone(); li.next()) {
    const Object* p_other = li.currentObject();
    if (p_other != object && p_other->getSolidness() == Solidness::HARD)
      batch[count++] = getWorldBox(p_other);
    // Empties the batch before the next write could pass its end. Batches keep the list's order,
    // on which the decisions depend; 70 HARD objects go as 64 and then 6.
    if (count == batch.size())
      decideBatch();
  }
  decideBatch();
}

void BlockedCells::decideMeeting(const Box& other, Area area) {
  Span x = linesMeeting(other.getCorner().getX(), other.getHorizontal(), own_box.getCorner().getX(),
                        own_box.getHorizontal(), area.columns);
  if (x.first > x.last)
    return;
  Span y = linesMeeting(other.getCorner().getY(), other.getVertical(), own_box.getCorner().getY(),
                        own_box.getVertical(), area.rows);
  // An object covering the goal frees the cells it meets, so that the goal can be reached. Only
  // undecided cells are written, so the first object in the list to meet a cell settles it.
  uint8_t decision = has_goal && boxContainsPosition(other, positionOf(goal)) ? FREE : BLOCKED;
  for (int row = y.first; row <= y.last; row++) {
    uint8_t* line = cells.data() + static_cast<size_t>(row) * static_cast<size_t>(columns);
    for (int column = x.first; column <= x.last; column++)
      if (line[column] == UNDECIDED)
        line[column] = decision;
  }
}

// The lines where the boxes overlap are consecutive, as the searching object's box moves
// monotonically with the line: they are found by testing the ends of a rough span, which
// takes every line within reach of the other box, rounding allowed for.
BlockedCells::Span BlockedCells::linesMeeting(float other_low, float other_extent, float own_low,
                                              float own_extent, Span within) {
  double slack = slackFor(other_low, other_extent, own_low, own_extent) + 1e-6 * std::abs(within.last);
  double low = static_cast<double>(other_low) - own_low - std::max(own_extent, 0.0f) - slack;
  double high = static_cast<double>(other_low) + std::max(other_extent, 0.0f) - own_low + slack;
  Span lines = within;  // also when a bound is not a number
  // Compared with the span before the cast, as a double beyond the int range must not be
  // converted.
  if (low > within.first)
    lines.first = low > within.last ? within.last + 1 : static_cast<int>(low);
  if (high < within.last)
    lines.last = high < within.first ? within.first - 1 : static_cast<int>(high);
  auto meets = [&](int line) {
    float own_at = own_low + static_cast<float>(line);
    return rangesOverlap(own_at, own_at + own_extent, other_low, other_low + other_extent);
  };
  while (lines.first <= lines.last && !meets(lines.first))
    lines.first++;
  while (lines.last >= lines.first && !meets(lines.last))
    lines.last--;
  return lines;
}

}  // namespace ov

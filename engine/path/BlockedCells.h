#ifndef OV_BLOCKED_CELLS_H
#define OV_BLOCKED_CELLS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include <orvik/map/GridMap.h>
#include <orvik/path/Cell.h>
#include <orvik/world/Box.h>

namespace ov {

class Object;
class ObjectList;

/// The cells of a search grid on which an object may not stand, kept up to date with the
/// world: after solid objects changed, only the cells those changes touch are decided
/// again. Either a searching object's (where it would overlap a HARD object other than
/// itself, unless the first such object in the solid list covers the goal), or the shared
/// ones of every object of one box (where that box would overlap any HARD object), which
/// the path manager keeps and each search starts from.
class BlockedCells {
 public:
  /// An empty grid, on which no cell may be asked about.
  BlockedCells() = default;

  /// The shared cells of objects with `box`, on a grid of `columns` x `rows` cells.
  BlockedCells(Box box, int columns, int rows);

  /// The cells of `p_object` (not owned) searching towards `goal` on a grid of `columns` x
  /// `rows` cells. All of them count as free until the first update().
  BlockedCells(const Object* p_object, int columns, int rows, Cell goal);

  /// Decides again the cells that the world's changes since the last call may have changed;
  /// all of them after the searching object's box changed.
  void update();

  /// Whether the cell at `index` (row after row) is blocked.
  bool isBlocked(int index) const { return cells[static_cast<size_t>(index)] == BLOCKED; }

  /// The grid as a map, open where the cell is not blocked: what the field of view and the
  /// toolkit read, so that the search and the view share one map of the world.
  GridMap walkableCells() const;

  /// Whether these are the shared cells of objects with `box` on a grid of `columns` x `rows`.
  bool isSharedFor(Box box, int columns, int rows) const;

 private:
  enum Decision : uint8_t { UNDECIDED, FREE, BLOCKED };

  /// Grid lines first to last, both included; none when first > last.
  struct Span {
    int first;
    int last;
  };

  /// The cells of some columns in some rows.
  struct Area {
    Span columns;
    Span rows;
  };

  void decideAll();
  /// Decides again the cells on which the object may meet `world_box`.
  void decideAround(Box world_box);
  Area wholeGrid() const;
  /// The cells on which the object may meet `world_box`, and maybe others.
  Area areaMeeting(Box world_box) const;
  /// A world box that every box the object has on a cell of `area` lies in.
  Box worldBoxOver(Area area) const;
  /// Decides the cells of `area` from `solid`, which holds, in the order of the solid list,
  /// every object the object may meet there.
  void decide(Area area, const ObjectList& solid);
  /// Decides the undecided cells of `area` where the object meets a HARD object with the
  /// world box `other`.
  void decideMeeting(const Box& other, Area area);
  /// The lines of `within` on which the object, moved to the line, overlaps a box along one
  /// axis, as boxIntersectsBox() tests it.
  static Span linesMeeting(float other_low, float other_extent, float own_low, float own_extent, Span within);

  const Object* object = nullptr;  // the searching object, not owned; none for shared cells
  bool has_goal = false;
  Cell goal;
  int columns = 0;
  int rows = 0;
  std::vector<uint8_t> cells;  // a Decision for each cell, row after row
  bool decided = false;
  uint64_t decided_version = 0;  // the world's solid version the cells were decided at
  Box own_box;                   // the object's box then
};

}  // namespace ov

#endif

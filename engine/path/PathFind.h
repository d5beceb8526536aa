#ifndef OV_PATH_FIND_H
#define OV_PATH_FIND_H

#include <cstdint>
#include <memory>
#include <vector>

#include <orvik/path/BlockedCells.h>
#include <orvik/path/Cell.h>
#include <orvik/path/KeyHeap.h>
#include <orvik/path/Path.h>
#include <orvik/world/Box.h>

namespace ov {

class Object;

/// One A* search over the cells of the world boundary on behalf of an object, run one cell
/// at a time. A cell is blocked where the object, standing there, would overlap a HARD
/// object, unless the first such object in the solid list covers the goal; steps go to all
/// eight neighbours, but not diagonally between two blocked cells. The blocked cells follow
/// the world's changes between cycles.
class PathFind {
 public:
  /// A search for `p_object` (not owned) from `start` to `goal`, on a grid sized from the
  /// world boundary as it is now. With `p_target`, the search also ends at the first cell
  /// where the object would overlap the target's box, as it is now, standing at the goal;
  /// that cell becomes the goal. When the boundary has no cells, more than an int counts,
  /// or the start lies outside it, no grid is allocated and the first cycle reports NO_PATH.
  PathFind(Object* p_object, Cell start, Cell goal, const Object* p_target = nullptr);

  /// Expands the most promising open cell (the start while none is open): PATH_FOUND once
  /// the goal is reached, NO_PATH when nothing is left to expand, SEARCHING otherwise.
  int cycleOnce();

  /// The cells from the start to the goal, both included, with the index at 0; empty
  /// until the goal is reached.
  Path getPath() const;

  /// What the search was set up with: the searching object, whether a target object ends
  /// it, and the start and goal cells (the goal becomes the cell reached when the target
  /// ended the search).
  ///@{
  Object* getObject() const;
  bool hasTarget() const;
  Cell getStart() const;
  Cell getGoal() const;
  ///@}

  /// Whether the goal has been reached.
  bool isFound() const;

 private:
  enum CellFlag : uint8_t { OPEN = 1, CLOSED = 2 };

  /// A cell from the moment it is first opened (the start from the beginning): the cost of
  /// its best known way from the start, that plus the straight-line distance to the goal,
  /// and the cell that way comes from, as grid indices.
  struct Reached {
    float g;
    float f;
    int cell;
    int parent;
  };

  void allocate();
  bool isAllocated() const;
  bool isInGrid(Cell cell) const;
  int indexOf(Cell cell) const;
  Cell cellOf(int index) const;
  Reached& reachedAt(int index);
  const Reached& reachedAt(int index) const;
  int takeBestOpen();
  bool touchesTarget(Cell cell) const;
  void expand(Cell current);
  void offer(Cell neighbour, int index, int from, float g_new);
  void queue(uint32_t place);

  Object* object;  // not owned: the object owns the search
  bool has_target = false;
  Box target_box;
  Cell start;
  Cell goal;
  int columns = 0;
  int rows = 0;
  std::vector<uint8_t> flags;          // the CellFlags of each cell, row after row
  std::unique_ptr<uint32_t[]> places;  // each opened cell's place in `reached`
  std::vector<Reached> reached;        // in the order the cells were first opened
  KeyHeap open_list;  // the open cells' keys; a key is outdated once its cell closed or its f dropped
  int open_count = 0;
  bool found = false;
  BlockedCells blocked;
};

}  // namespace ov

#endif

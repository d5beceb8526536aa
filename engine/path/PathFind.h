#ifndef OV_PATH_FIND_H
#define OV_PATH_FIND_H

#include <cstdint>
#include <queue>
#include <vector>

#include "path/Cell.h"
#include "path/Path.h"
#include "world/Box.h"

namespace ov {

class Object;

/// One A* search over the cells of the world boundary on behalf of an object, run one cell
/// at a time. A cell is blocked where the object, standing there, would overlap a HARD
/// object, unless the first such object in the solid list covers the goal; steps go to all
/// eight neighbours, but not diagonally between two blocked cells. The blocked cells are
/// marked again whenever solid objects or the searching object's box changed between cycles.
class PathFind {
 public:
  /// A search for `p_object` (not owned) from `start` to `goal`, on a grid sized from the
  /// world boundary as it is now. With `p_target`, the search also ends at the first cell
  /// where the object would overlap the target's box, as it is now, standing at the goal;
  /// that cell becomes the goal. When the boundary has no cells or the start lies outside
  /// it, no grid is allocated and the first cycle reports NO_PATH.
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
  struct PathNode {
    float g = 0;
    float f = 0;
    Cell parent;
    int64_t order = 0;  // when the cell entered the open list
    bool open = false;
    bool closed = false;
    int8_t blocked = UNDECIDED;  // else whether blocked; undecided cells are free
  };

  /// An open cell as queued; outdated once its node's f has dropped below `f` or it closed.
  struct OpenEntry {
    float f;
    int64_t order;
    Cell cell;
  };

  /// Smallest f first; among equal f the cell opened last.
  struct LaterFirst {
    bool operator()(const OpenEntry& a, const OpenEntry& b) const;
  };

  bool isAllocated() const;
  bool isInGrid(Cell cell) const;
  PathNode& node(Cell cell);
  const PathNode& node(Cell cell) const;
  Cell takeBestOpen();
  bool touchesTarget(Cell cell) const;
  void expand(Cell current);
  bool mayStep(Cell current, int dx, int dy) const;
  void offer(Cell neighbour, Cell current);
  bool isBlocked(Cell cell) const;
  /// Decides anew for every cell whether it is blocked, once the solid objects or the
  /// searching object's box changed since the last decision.
  void markBlockedIfStale();
  void markBlocked();
  /// Decides the undecided cells where the searching object, with `blocked_box`, would meet
  /// `p_other`.
  void markCellsMeeting(const Object* p_other);

  static constexpr int8_t UNDECIDED = -1;

  Object* object;  // not owned: the object owns the search
  bool has_target = false;
  Box target_box;
  Cell start;
  Cell goal;
  int columns = 0;
  int rows = 0;
  std::vector<PathNode> nodes;  // row after row
  std::priority_queue<OpenEntry, std::vector<OpenEntry>, LaterFirst> open_list;
  int open_count = 0;
  int64_t opened = 0;
  bool found = false;
  bool blocked_marked = false;
  uint64_t blocked_version = 0;  // the world's solid version the cells were marked at
  Box blocked_box;               // the searching object's box then
};

/// Drops the search from the path manager and deletes it; null is ignored.
void discardSearch(PathFind* p_search);

}  // namespace ov

#endif

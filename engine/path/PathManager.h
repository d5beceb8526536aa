#ifndef OV_PATH_MANAGER_H
#define OV_PATH_MANAGER_H

#include <cstddef>
#include <list>
#include <vector>

#include <orvik/core/Manager.h>
#include <orvik/path/BlockedCells.h>

namespace ov {

class PathFind;

/// Runs the path searches in slices: each frame, `cycle` expands one cell of every search
/// in turn until the frame's budget is spent, and sends each search that has ended an
/// "ov-path" event straight to its object, once: an ended search leaves the queue before its
/// object hears of it, whoever handles the event. Searches belong to their objects, which
/// delete them when they are done with them; the manager accepts no event types. It also
/// keeps the blocked cells that searches by objects of one box share.
class PathManager : public Manager {
 public:
  /// The one path manager, created on first use.
  static PathManager& getInstance();

  /// Takes the minimum cycle time, a tenth of the game manager's frame time. Always 0.
  int startUp() override;

  /// Keeps the searches and drops the shared blocked cells.
  void shutDown() override;

  /// Cycles the searches for the larger of `budget_ms` and the minimum cycle time,
  /// in milliseconds, testing the time after every expansion.
  void cycle(int budget_ms);

  /// Queues a search to be cycled; -1 with a log line for null, a search without an
  /// object, or a search already queued.
  int addSearch(PathFind* p_search);

  /// Drops every entry of the search; -1 for null or a search not queued. Nothing is deleted.
  int removeSearch(PathFind* p_search);

  /// The least time, in milliseconds, that cycle() gives the searches; 0 before start-up.
  int getMinCycleTime() const;

  /// The shared blocked cells of objects with `box` on a grid of `columns` x `rows`, up to
  /// date with the world. Those of the last KEPT_BLOCKED_CELLS boxes asked for are kept.
  const BlockedCells& sharedBlockedCells(Box box, int columns, int rows);

  static constexpr size_t KEPT_BLOCKED_CELLS = 4;

 private:
  PathManager();
  void reportEnd(PathFind* p_search, int result) const;

  std::vector<PathFind*> searches;         // not owned
  std::list<BlockedCells> shared_blocked;  // the one asked for last first
  int min_cycle_time = 0;
};

}  // namespace ov

#endif

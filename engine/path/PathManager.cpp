/*
 * Shares a frame's time among the queued searches by going round them, one expansion each, and
 * hands an ended search's result to its object. addSearch and removeSearch change the same vector
 * that cycle walks, even when an event handler calls them. startUp has to run before cycle for the
 * minimum time to count. The shared blocked cells sit in a list of their own, kept in order of
 * last use.
 */
#include <orvik/path/PathManager.h>

#include <algorithm>

#include <orvik/core/Clock.h>
#include <orvik/core/EventPath.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/path/PathFind.h>
#include <orvik/world/Object.h>

namespace ov {

namespace {

// Whole-number division drops the rest, so a split of 1999 counts as 1.
int elapsedMilliseconds(const Clock& clock) { return clock.split() / 1000; }

}  // namespace

PathManager::PathManager() { setType("PathManager"); }

PathManager& PathManager::getInstance() {
  static PathManager instance;
  return instance;
}

int PathManager::startUp() {
  LogManager& log_manager = LogManager::getInstance();
  if (isStarted()) {
    log_manager.writeLog("PathManager::startup(): already started.");
    return 0;
  }
  // A frame time of 33 gives 3, and one below 10 gives 0.
  min_cycle_time = GameManager::getInstance().getFrameTime() / 10;
  Manager::startUp();
  log_manager.writeLog(LogLevel::DETAIL, "PathManager::startUp(): successfully started.");
  return 0;
}

void PathManager::shutDown() {
  Manager::shutDown();
  shared_blocked.clear();
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "PathManager::shutDown(): successfully stopped.");
}

void PathManager::cycle(int budget_ms) {
  int limit = std::max(min_cycle_time, budget_ms);
  Clock clock;
  while (!searches.empty() && elapsedMilliseconds(clock) < limit) {
    for (size_t i = 0; i < searches.size();) {
      PathFind* p_search = searches[i];
      int result = p_search->cycleOnce();
      if (result == NO_PATH || result == PATH_FOUND) {
        // Dropped before its object hears of it, which may delete it or start another.
        searches.erase(searches.begin() + static_cast<std::ptrdiff_t>(i));
        reportEnd(p_search, result);
      } else {
        // Erasing moves the next search into slot i, so the index advances only past a search that
        // stays.
        i++;
      }
      // At exactly the limit the round is still finished; past it the round is cut short, and the
      // outer test then fails too.
      if (elapsedMilliseconds(clock) > limit)
        break;
    }
  }
  if (elapsedMilliseconds(clock) > limit)
    LogManager::getInstance().writeLog(LogLevel::DETAIL, "PathManager::cycle(): cycle time %d exceeded.",
                                       limit);
}

// The path is taken before the handler runs, since the handler may delete the search; nothing
// touches it afterwards.
void PathManager::reportEnd(PathFind* p_search, int result) const {
  EventPath event;
  event.setResult(result);
  event.setPath(p_search->getPath());
  p_search->getObject()->eventHandler(&event);
}

int PathManager::addSearch(PathFind* p_search) {
  if (!p_search || !p_search->getObject()) {
    LogManager::getInstance().writeLog("PathManager::addSearch(): Error! No search or no searching object.");
    return -1;
  }
  // A second entry would stay behind when the search ends, pointing at a search its object may
  // have deleted.
  if (std::find(searches.begin(), searches.end(), p_search) != searches.end()) {
    LogManager::getInstance().writeLog("PathManager::addSearch(): Error! Search already added.");
    return -1;
  }
  searches.push_back(p_search);
  return 0;
}

int PathManager::removeSearch(PathFind* p_search) {
  if (!p_search)
    return -1;
  auto first_kept = std::remove(searches.begin(), searches.end(), p_search);
  if (first_kept == searches.end())
    return -1;
  searches.erase(first_kept, searches.end());
  return 0;
}

int PathManager::getMinCycleTime() const { return min_cycle_time; }

const BlockedCells& PathManager::sharedBlockedCells(Box box, int columns, int rows) {
  auto kept = std::find_if(shared_blocked.begin(), shared_blocked.end(),
                           [&](const BlockedCells& cells) { return cells.isSharedFor(box, columns, rows); });
  if (kept != shared_blocked.end()) {
    // Splicing relinks the node without copying it, so references to it hold. With four kept,
    // asking for A, B, C, D and then E drops A.
    shared_blocked.splice(shared_blocked.begin(), shared_blocked, kept);
  } else {
    shared_blocked.emplace_front(box, columns, rows);
    if (shared_blocked.size() > KEPT_BLOCKED_CELLS)
      shared_blocked.pop_back();
  }
  shared_blocked.front().update();
  return shared_blocked.front();
}

}  // namespace ov

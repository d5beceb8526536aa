/*
 * Digs tunnels by a random walk in a working grid, which replaces the caller's map only when
 * enough cells are open. The list of opened cells both measures progress and supplies the places
 * from which a stuck walker resumes.
 */
#include <orvik/map/DrunkardWalk.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <orvik/core/LogManager.h>
#include <orvik/map/MapTools.h>
#include <orvik/map/Rng.h>

namespace ov {

namespace {

// Steps without a new cell before the walker moves on, and how many of the cells opened
// last it may move on from.
constexpr int PATIENCE = 64;
constexpr std::size_t RECENT = 64;
constexpr int STEP_X[4] = {1, -1, 0, 0};
constexpr int STEP_Y[4] = {0, 0, 1, -1};

}  // namespace

DrunkardWalk::DrunkardWalk(int cover_percent) : cover_percent(cover_percent) {}

int DrunkardWalk::generate(int width, int height, Rng& rng, GridMap& map) const {
  const char* owner = "DrunkardWalk::generate()";
  if (!checkMapSize(owner, width, height))
    return -1;
  if (cover_percent < 1 || cover_percent > 80) {
    LogManager::getInstance().writeLog("%s: Error! Cover %d%% out of range (1 to 80).", owner, cover_percent);
    return -1;
  }
  GridMap tunnels(width, height, false);
  const std::int64_t inside = static_cast<std::int64_t>(width - 2) * (height - 2);
  // At least the centre is wanted: a 3 x 3 map has one inner cell, and 40 percent of it rounds
  // down to 0. The loop then does not run, which matters as every step there would hit the border.
  const std::int64_t wanted = std::max<std::int64_t>(1, inside * cover_percent / 100);
  std::vector<std::int32_t> opened;  // x, y of each cell opened, in order
  int x = width / 2;
  int y = height / 2;
  tunnels.setOpen(x, y, true);
  opened.insert(opened.end(), {x, y});
  int idle = 0;
  while (static_cast<std::int64_t>(opened.size() / 2) < wanted) {
    std::uint32_t direction = rng.below(4);
    int nx = x + STEP_X[direction];
    int ny = y + STEP_Y[direction];
    // A step onto the border is drawn again and does not count as idle.
    if (nx < 1 || ny < 1 || nx > width - 2 || ny > height - 2)
      continue;
    x = nx;
    y = ny;
    if (!tunnels.isOpen(x, y)) {
      tunnels.setOpen(x, y, true);
      opened.insert(opened.end(), {x, y});
      idle = 0;
    } else if (++idle > PATIENCE) {
      std::size_t count = opened.size() / 2;
      // Counts back from the newest cell: with 100 cells open, the pick lies from 36 to 99. The
      // walker lands on an open cell, so the tunnels stay connected.
      std::size_t pick = count - 1 - rng.below(static_cast<std::uint32_t>(std::min(count, RECENT)));
      x = opened[2 * pick];
      y = opened[2 * pick + 1];
      idle = 0;
    }
  }
  map = std::move(tunnels);
  return 0;
}

}  // namespace ov

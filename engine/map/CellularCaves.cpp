/*
 * Grows caves from random noise in a working grid and hands the result over at the end. generate
 * seeds the inner cells, runs step between two grids that swap roles each round, then reduces the
 * cave to its largest region. Two grids are needed because a round must read only the cells of the
 * round before.
 */
#include <orvik/map/CellularCaves.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include <orvik/core/LogManager.h>
#include <orvik/map/MapTools.h>
#include <orvik/map/Rng.h>

namespace ov {

namespace {

/// One round of the automaton over the cells inside the border; the border stays closed.
void step(const GridMap& from, GridMap& to) {
  const int width = from.getWidth();
  const std::uint8_t* cells = from.data();
  std::uint8_t* next = to.data();
  for (int y = 1; y < from.getHeight() - 1; y++)
    for (int x = 1; x < width - 1; x++) {
      const std::uint8_t* above = cells + static_cast<std::ptrdiff_t>(y - 1) * width + x;
      const std::uint8_t* here = above + width;
      const std::uint8_t* below = here + width;
      int open = above[-1] + above[0] + above[1] + here[-1] + here[0] + here[1] + below[-1] + below[0] + below[1];
      // Summing works because open cells count as 1. Four open cells mean five closed, so the cell
      // closes; with five open it opens.
      next[here - cells] = 9 - open >= 5 ? 0 : 1;
    }
}

}  // namespace

CellularCaves::CellularCaves(int fill_percent, int rounds) : fill_percent(fill_percent), rounds(rounds) {}

int CellularCaves::generate(int width, int height, Rng& rng, GridMap& map) const {
  const char* owner = "CellularCaves::generate()";
  if (!checkMapSize(owner, width, height))
    return -1;
  if (fill_percent < 0 || fill_percent > 100 || rounds < 0 || rounds > 20) {
    LogManager::getInstance().writeLog("%s: Error! Fill %d%% or rounds %d out of range (0 to 100, 0 to 20).", owner,
                                       fill_percent, rounds);
    return -1;
  }
  GridMap cave(width, height, false);
  // At 45 percent, draws 0 to 44 close a cell and 45 to 99 open it.
  for (int y = 1; y < height - 1; y++)
    for (int x = 1; x < width - 1; x++)
      cave.setOpen(x, y, rng.below(100) >= static_cast<std::uint32_t>(fill_percent));
  // Starts closed because step never writes the border, which must be closed in both grids.
  GridMap next(width, height, false);
  for (int round = 0; round < rounds; round++) {
    step(cave, next);
    std::swap(cave, next);
  }
  keepLargestRegion(cave);
  map = std::move(cave);
  return 0;
}

}  // namespace ov

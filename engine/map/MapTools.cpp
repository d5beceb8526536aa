/*
 * Checks a requested map size, and prunes a map to its largest open region. The pruning is a flood
 * fill on an explicit stack that labels and counts each region, then rewrites the map from the
 * labels.
 */
#include <orvik/map/MapTools.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include <orvik/core/LogManager.h>

namespace ov {

bool checkMapSize(const char* owner, int width, int height) {
  if (width >= MIN_MAP_SIDE && width <= MAX_MAP_SIDE && height >= MIN_MAP_SIDE && height <= MAX_MAP_SIDE)
    return true;
  LogManager::getInstance().writeLog("%s: Error! Size %dx%d is out of range (%d to %d cells a side).", owner, width,
                                     height, MIN_MAP_SIDE, MAX_MAP_SIDE);
  return false;
}

int keepLargestRegion(GridMap& map) {
  const int width = map.getWidth();
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(map.getHeight());
  std::uint8_t* cells = map.data();
  // Each open cell's region, numbered from 1; 0 for closed cells.
  std::vector<std::int32_t> region(count, 0);
  // Entry 0 means no region and has size 0, so a map without open cells ends with `largest` 0 and
  // returns 0.
  std::vector<std::size_t> sizes{0};
  std::vector<std::size_t> stack;
  for (std::size_t start = 0; start < count; start++) {
    if (!cells[start] || region[start])
      continue;
    auto label = static_cast<std::int32_t>(sizes.size());
    std::size_t size = 0;
    region[start] = label;
    stack.push_back(start);
    while (!stack.empty()) {
      std::size_t at = stack.back();
      stack.pop_back();
      size++;
      std::size_t x = at % static_cast<std::size_t>(width);
      auto visit = [&](std::size_t next) {
        if (cells[next] && !region[next]) {
          // Labelled when pushed, not when popped, so a cell reached from two neighbours is
          // stacked and counted once.
          region[next] = label;
          stack.push_back(next);
        }
      };
      // The column tests stop the fill from wrapping: in a map 5 wide, cell 5 has x = 0, and at -
      // 1 would be the end of the row above.
      if (x > 0)
        visit(at - 1);
      if (x + 1 < static_cast<std::size_t>(width))
        visit(at + 1);
      if (at >= static_cast<std::size_t>(width))
        visit(at - static_cast<std::size_t>(width));
      if (at + static_cast<std::size_t>(width) < count)
        visit(at + static_cast<std::size_t>(width));
    }
    sizes.push_back(size);
  }
  std::int32_t largest = 0;
  // The strict comparison keeps the lower label on a tie.
  for (std::size_t label = 1; label < sizes.size(); label++)
    if (sizes[label] > sizes[static_cast<std::size_t>(largest)])
      largest = static_cast<std::int32_t>(label);
  for (std::size_t i = 0; i < count; i++)
    cells[i] = region[i] == largest && largest != 0 ? 1 : 0;
  return static_cast<int>(sizes[static_cast<std::size_t>(largest)]);
}

}  // namespace ov

/*
 * Carves a dungeon into a closed grid by recursive cuts. generate checks the parameters, closes
 * the whole map and starts build, which splits an area until it must become a room. Each call
 * returns an open cell of its part, and on the way back up dig joins the cells of the two halves.
 * The random draws happen in recursion order, so reordering the calls changes the map that a given
 * generator state produces.
 */
#include <orvik/map/BspDungeon.h>

#include <algorithm>

#include <orvik/core/LogManager.h>
#include <orvik/map/MapTools.h>
#include <orvik/map/Rng.h>

namespace ov {

namespace {

// One closed cell on each of two opposite sides of a room.
constexpr int WALLS = 2;

// Both ends are opened, and they may come in either order, as corridors run both ways.
void openRow(GridMap& map, int y, int x0, int x1) {
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); x++)
    map.setOpen(x, y, true);
}

void openColumn(GridMap& map, int x, int y0, int y1) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); y++)
    map.setOpen(x, y, true);
}

}  // namespace

BspDungeon::BspDungeon(int min_room, int max_depth) : min_room(min_room), max_depth(max_depth) {}

int BspDungeon::generate(int width, int height, Rng& rng, GridMap& map) const {
  const char* owner = "BspDungeon::generate()";
  if (!checkMapSize(owner, width, height))
    return -1;
  if (min_room < 3 || min_room > 100 || max_depth < 1 || max_depth > 20) {
    LogManager::getInstance().writeLog("%s: Error! Room side %d or depth %d out of range (3 to 100, 1 to 20).", owner,
                                       min_room, max_depth);
    return -1;
  }
  if (width < min_room + WALLS || height < min_room + WALLS) {
    LogManager::getInstance().writeLog("%s: Error! Size %dx%d holds no room of side %d.", owner, width, height,
                                       min_room);
    return -1;
  }
  map = GridMap(width, height, false);
  build(Area{0, 0, width, height}, 0, rng, map);
  return 0;
}

BspDungeon::Spot BspDungeon::build(Area area, int depth, Rng& rng, GridMap& map) const {
  const int leaf = min_room + WALLS;
  // A cut must leave both parts at least `leaf` long. With min_room 4, leaf is 6, so a side under
  // 12 is not cut.
  bool across = area.height >= 2 * leaf;  // a cut along a row
  bool down = area.width >= 2 * leaf;     // a cut along a column
  if (depth == max_depth || (!across && !down))
    return makeRoom(area, rng, map);
  if (across && down) {
    // A side more than a quarter longer than the other is the one cut: 30 x 20 gives 120 > 100, so
    // the width is split. 20 x 18 passes neither test and is left to chance.
    if (area.width * 4 > area.height * 5)
      across = false;
    else if (area.height * 4 > area.width * 5)
      down = false;
    else
      (rng.below(2) == 0 ? across : down) = false;
  }
  Area first = area;
  Area second = area;
  if (down) {
    first.width = rng.getInt(leaf, area.width - leaf);
    second.x += first.width;
    second.width -= first.width;
  } else {
    first.height = rng.getInt(leaf, area.height - leaf);
    second.y += first.height;
    second.height -= first.height;
  }
  Spot a = build(first, depth + 1, rng, map);
  Spot b = build(second, depth + 1, rng, map);
  dig(a, b, rng, map);
  return rng.below(2) == 0 ? a : b;
}

BspDungeon::Spot BspDungeon::makeRoom(Area area, Rng& rng, GridMap& map) const {
  int room_width = rng.getInt(min_room, area.width - WALLS);
  int room_height = rng.getInt(min_room, area.height - WALLS);
  // Keeps a closed cell on both sides: in an area 10 wide, a room 4 wide starts at offset 1 to 5
  // and so ends at offset 8 at most.
  int x = rng.getInt(area.x + 1, area.x + area.width - 1 - room_width);
  int y = rng.getInt(area.y + 1, area.y + area.height - 1 - room_height);
  for (int row = y; row < y + room_height; row++)
    openRow(map, row, x, x + room_width - 1);
  return Spot{x + room_width / 2, y + room_height / 2};
}

// Both legs include the corner they share, (to.x, from.y) or (from.x, to.y), so the corridor has
// no gap.
void BspDungeon::dig(Spot from, Spot to, Rng& rng, GridMap& map) {
  if (rng.below(2) == 0) {
    openRow(map, from.y, from.x, to.x);
    openColumn(map, to.x, from.y, to.y);
  } else {
    openColumn(map, from.x, from.y, to.y);
    openRow(map, to.y, from.x, to.x);
  }
}

}  // namespace ov

#ifndef OV_BSP_DUNGEON_H
#define OV_BSP_DUNGEON_H

#include <vector>

#include <orvik/map/GridMap.h>

namespace ov {

class Rng;

/// Rooms and corridors by binary space partitioning: the map is cut in two, and each part
/// again, down to `max_depth` cuts or parts too small for a room; each part gets one
/// rectangular room with walls around it, and the two halves of every cut are joined by an
/// L-shaped corridor between a room of each, so every open cell reaches every other.
class BspDungeon {
 public:
  /// `min_room`: the shortest side of a room (3 to 100); `max_depth`: cuts from the whole map
  /// down to a room (1 to 20).
  explicit BspDungeon(int min_room = 4, int max_depth = 8);

  /// Fills `map` with a dungeon of `width` x `height` cells (3 to 2000 a side, and at least
  /// the room's shortest side and its walls), open where walkable. -1 with a log line, the
  /// map untouched, when a size or parameter is out of range.
  int generate(int width, int height, Rng& rng, GridMap& map) const;

 private:
  struct Area {
    int x, y, width, height;
  };
  struct Spot {
    int x, y;
  };

  /// Cuts `area` or makes its room; returns the centre of a room inside it.
  Spot build(Area area, int depth, Rng& rng, GridMap& map) const;
  Spot makeRoom(Area area, Rng& rng, GridMap& map) const;
  static void dig(Spot from, Spot to, Rng& rng, GridMap& map);

  int min_room;
  int max_depth;
};

}  // namespace ov

#endif

#ifndef OV_DRUNKARD_WALK_H
#define OV_DRUNKARD_WALK_H

#include <orvik/map/GridMap.h>

namespace ov {

class Rng;

/// Tunnels by a drunkard's walk: from the centre a walker steps to one of the four
/// neighbours at random, inside a closed border, opening every cell it enters, until the
/// wanted share of the map is open. A walker that has opened nothing for a while goes on
/// from one of the cells opened last, so large maps finish quickly. Every cell it opens is
/// a step from one opened before, so every open cell reaches every other.
class DrunkardWalk {
 public:
  /// `cover_percent`: the share of the cells inside the border to open (1 to 80).
  explicit DrunkardWalk(int cover_percent = 40);

  /// Fills `map` with tunnels of `width` x `height` cells (3 to 2000 a side), open where
  /// walkable. -1 with a log line, the map untouched, when a size or parameter is out of range.
  int generate(int width, int height, Rng& rng, GridMap& map) const;

 private:
  int cover_percent;
};

}  // namespace ov

#endif

#ifndef OV_CELLULAR_CAVES_H
#define OV_CELLULAR_CAVES_H

#include <orvik/map/GridMap.h>

namespace ov {

class Rng;

/// Caves by a cellular automaton: the cells inside a closed border start closed at random,
/// then in each round a cell closes when at least five cells of its 3 x 3 block (itself
/// included, cells beyond the map counting as closed) are closed and opens otherwise.
/// Only the largest cave is kept open, so every open cell reaches every other.
class CellularCaves {
 public:
  /// `fill_percent`: the share of cells closed at the start (0 to 100); `rounds`: rounds of
  /// the automaton (0 to 20).
  explicit CellularCaves(int fill_percent = 45, int rounds = 4);

  /// Fills `map` with caves of `width` x `height` cells (3 to 2000 a side), open where
  /// walkable; a map may come out with no open cell when nearly all start closed. -1 with a
  /// log line, the map untouched, when a size or parameter is out of range.
  int generate(int width, int height, Rng& rng, GridMap& map) const;

 private:
  int fill_percent;
  int rounds;
};

}  // namespace ov

#endif

#ifndef DUNGEON_SIGHT_H
#define DUNGEON_SIGHT_H

#include <orvik/map/GridMap.h>

/// The cells seen from (x, y) within `radius` cells: those whose straight line from the
/// origin passes only open cells before reaching them, walls at the end of a line included.
ov::GridMap lineOfSight(const ov::GridMap& open, int x, int y, int radius);

#endif

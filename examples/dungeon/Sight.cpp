/*
 * Walks a line from the origin to each cell within the radius and keeps the cells it reaches.
 */
#include "Sight.h"

#include <cstdlib>

namespace {

/// Whether every cell strictly between (x0, y0) and (x1, y1) on Bresenham's line is open.
bool clearLine(const ov::GridMap& open, int x0, int y0, int x1, int y1) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // From (0, 0) to (3, 1) the error starts at 2, and the line visits (1, 0), (2, 1) and (3, 1).
  int error = dx + dy;
  for (;;) {
    int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x0 += sx;
    }
    if (doubled <= dx) {
      error += dx;
      y0 += sy;
    }
    // Tested before openness, so a wall can be the end of a line.
    if (x0 == x1 && y0 == y1)
      return true;
    if (!open.isOpen(x0, y0))
      return false;
  }
}

}  // namespace

ov::GridMap lineOfSight(const ov::GridMap& open, int x, int y, int radius) {
  ov::GridMap seen(open.getWidth(), open.getHeight(), false);
  // Set here because clearLine() moves before it compares, and so needs two different ends.
  seen.setOpen(x, y, true);
  for (int ty = y - radius; ty <= y + radius; ty++)
    for (int tx = x - radius; tx <= x + radius; tx++)
      if (seen.contains(tx, ty) && (tx - x) * (tx - x) + (ty - y) * (ty - y) <= radius * radius &&
          (tx != x || ty != y) && clearLine(open, x, y, tx, ty))
        seen.setOpen(tx, ty, true);
  return seen;
}

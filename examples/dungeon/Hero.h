#ifndef DUNGEON_HERO_H
#define DUNGEON_HERO_H

#include <orvik/world/Object.h>

/// The hero: one cell, soft so that a diagonal step past the corner of a wall does not stop
/// the walk. It walks to a cell by the path search and says where the walk ended.
class Hero : public ov::Object {
 public:
  Hero();

  /// Stops any walk and stands on the cell (x, y).
  void standAt(int x, int y);

  /// Walks to the cell (x, y) by the path search; the log says "Hero | arrived at (x, y)."
  /// at the end of the walk, or "Hero | no way there."
  void walkTo(int x, int y);

  int getX() const;
  int getY() const;

  int eventHandler(const ov::Event* p_e) override;

 private:
  bool walking = false;  // following a path found
};

#endif

#ifndef DUNGEON_DUNGEON_H
#define DUNGEON_DUNGEON_H

#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/map/GridMap.h>
#include <orvik/world/Object.h>

#include "Hero.h"

/// A generated dungeon and its hero: draws what the hero sees and, dimmer, what the hero has
/// seen; the arrow keys step the hero, a click on a cell seen walks the hero there by the path
/// search, N makes a new map (rooms, caves and tunnels in turn, from the engine's own
/// generator, so that a replay makes the same maps) and Q ends the game. Every closed cell beside an
/// open one is a HARD object, so the path search keeps to the open cells.
class Dungeon : public ov::Object {
 public:
  Dungeon(int width, int height);

  int eventHandler(const ov::Event* p_e) override;
  int draw() override;

  /// Makes the next map and puts the hero on a random open cell of it.
  void newMap();

 private:
  void onKey(const ov::EventKeyboard* p_key);
  void onMouse(const ov::EventMouse* p_mouse);
  /// Looks again from the hero's cell when it changed.
  void look();
  bool bordersOpen(int x, int y) const;

  int width;
  int height;
  int kind = 0;
  ov::GridMap open;
  ov::GridMap seen;
  ov::GridMap visible;
  int looked_x = -1;
  int looked_y = -1;
  Hero* p_hero;                   // owned by the world
  std::vector<ov::Object*> walls;  // owned by the world
};

#endif

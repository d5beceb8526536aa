// A hero explores generated dungeons: rooms and corridors, caves and tunnels made by the
// engine's map generators from its own seeded generator. The hero sees what is in sight and
// remembers, in dimmer colours, what was seen before. Arrow keys step, a click walks there by
// the path search, N makes a new map, Q quits. It reads its files from its run folder.

#include <orvik/core/GameManager.h>
#include <orvik/display/DisplayManager.h>

#include "Dungeon.h"
#include "StartExample.h"

int main() {
  if (!startExample("ov-dungeon"))
    return 1;
  ov::DisplayManager& display = ov::DisplayManager::getInstance();
  new Dungeon(display.getHorizontalChars(), display.getVerticalChars() - 1);
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  game_manager.run();
  game_manager.shutDown();
  return 0;
}

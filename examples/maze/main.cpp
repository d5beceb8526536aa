// A creature finds its way through a maze to a treasure: the engine's path search runs in
// the time each frame leaves over, and the creature walks the way it is given. It reads its
// files from its run folder (ov-config.txt, ov-font.ttf, sprites/), wherever it is started;
// it ends on its own.

#include <string>
#include <vector>

#include <orvik/core/GameManager.h>
#include <orvik/display/ViewObject.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/world/WorldManager.h>

#include "Creature.h"
#include "StartExample.h"

namespace {

// '#' a wall, 'C' the creature, 'T' the treasure.
const std::vector<std::string> PLAN = {
    "#######################################", "#C#         # #           #       #   #",
    "# ### ##### # # ####### ### # ### ### #", "# #   #     #   #   #   #   #   #   # #",
    "# # ### ######### # # ### ##### ### # #", "# #   #           # #     # #   # #   #",
    "# ### ############# # ##### # ### ### #", "#     #     #       # #     # #       #",
    "####### # ### ####### ##### # ##### ###", "#     # #     #             #     #   #",
    "# # ### ####### ########### ##### ### #", "# #   # #     #   #   #         #   # #",
    "# ### # # ### ##### # ############# # #", "#   #     #         #               #T#",
    "#######################################",
};

int loadSprites() {
  ov::ResourceManager& resources = ov::ResourceManager::getInstance();
  if (resources.loadSprite("sprites/wall-spr.txt", "wall") != 0 ||
      resources.loadSprite("sprites/treasure-spr.txt", "treasure") != 0)
    return -1;
  return resources.loadSprite("sprites/creature-spr.txt", "creature");
}

/// A thing of the maze standing in one cell, with a box a hair under the cell's size.
ov::Object* place(const std::string& type, const std::string& sprite, ov::Vector where) {
  auto* p_o = new ov::Object;
  p_o->setType(type);
  p_o->setSprite(sprite);
  p_o->setBox(ov::Box(ov::Vector(-0.5f, -0.5f), 0.99f, 0.99f));
  p_o->setPosition(where);
  return p_o;
}

/// The walls, the treasure and the creature, which starts looking for the treasure.
int buildMaze() {
  ov::WorldManager::getInstance().setBoundary(
      ov::Box(ov::Vector(0, 0), static_cast<float>(PLAN[0].size()), static_cast<float>(PLAN.size())));
  ov::Object* p_treasure = nullptr;
  Creature* p_creature = nullptr;
  for (size_t y = 0; y < PLAN.size(); y++)
    for (size_t x = 0; x < PLAN[y].size(); x++) {
      ov::Vector where(static_cast<float>(x), static_cast<float>(y));
      if (PLAN[y][x] == '#') {
        place("Wall", "wall", where);
      } else if (PLAN[y][x] == 'T') {
        p_treasure = place("Treasure", "treasure", where);
        p_treasure->setSolidness(ov::Solidness::SOFT);
      } else if (PLAN[y][x] == 'C') {
        p_creature = new Creature(PLAN);
        p_creature->setPosition(where);
      }
    }
  auto* p_steps = new ov::ViewObject;
  p_steps->setViewString("Steps");
  p_steps->setLocation(ov::ViewObjectLocation::BOTTOM_CENTER);
  return p_creature->seek(p_treasure);
}

}  // namespace

int main() {
  if (!startExample("ov-maze", loadSprites))
    return 1;
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  int result = buildMaze() == 0 ? 0 : 1;
  if (result == 0)
    game_manager.run();
  game_manager.shutDown();
  return result;
}

/*
 * Sets up the game world and runs it. The run folder is entered first because the resource paths
 * are relative to it, then the engine starts, the resources load, the world is filled and the loop
 * runs until the hero ends the game.
 */
#include <string>

#include <orvik/core/GameManager.h>
#include <orvik/core/RunFolder.h>
#include <orvik/display/ViewObject.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/world/Object.h>

#include "Hero.h"

namespace {

const ov::Vector COIN_PLACES[] = {{25, 12}, {50, 5}, {50, 19}};
// Must equal the number of entries in COIN_PLACES: the hero counts down from it, and a larger
// number would never reach zero.
const int COIN_COUNT = 3;

int loadResources() {
  ov::ResourceManager& resources = ov::ResourceManager::getInstance();
  if (resources.loadSprite("sprites/hero-spr.txt", "hero") != 0 ||
      resources.loadSprite("sprites/wall-spr.txt", "wall") != 0 ||
      resources.loadSprite("sprites/coin-spr.txt", "coin") != 0)
    return -1;
  return resources.loadSound("sounds/coin.wav", "coin");
}

ov::Object* place(const std::string& type, const std::string& sprite, ov::Vector position) {
  auto* p_o = new ov::Object;
  p_o->setType(type);
  p_o->setSprite(sprite);
  p_o->setPosition(position);
  return p_o;
}

void populateWorld() {
  place("Wall", "wall", ov::Vector(40, 12));  // a 1 x 9 column of '#'
  for (ov::Vector where : COIN_PLACES)
    place("Coin", "coin", where)->setSolidness(ov::Solidness::SOFT);
  auto* p_score = new ov::ViewObject;
  // The same name as in the hero's score event, which is how his points reach this counter.
  p_score->setViewString("Score");
  p_score->setLocation(ov::ViewObjectLocation::TOP_RIGHT);
  p_score->setColor(ov::YELLOW);
  (new Hero(COIN_COUNT))->setPosition(ov::Vector(10, 12));
}

}  // namespace

int main() {
  ov::RunFolder run_folder = ov::RunFolder::enter("first-game");
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  // Stays 1 unless both the start and the loading succeed; the shutdown below runs either way.
  int result = 1;
  if (game_manager.startUp() == 0) {
    run_folder.report();
    if (loadResources() == 0) {
      populateWorld();
      game_manager.run();
      result = 0;
    }
  }
  game_manager.shutDown();
  return result;
}

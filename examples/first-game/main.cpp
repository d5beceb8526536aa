// The first game: walk the hero with the arrow keys, collect the three coins, mind the wall.
// Run it from its run folder (ov-config.txt, ov-font.ttf, sprites/, sounds/). With --demo it
// plays itself and stops on its own.

#include <orvik/core/GameManager.h>
#include <orvik/display/ViewObject.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/world/Object.h>

#include "Hero.h"
#include "KeyScript.h"

namespace {

const ov::Vector COIN_PLACES[] = {{25, 12}, {50, 5}, {50, 19}};
const int COIN_COUNT = 3;

int loadResources() {
  ov::ResourceManager& resources = ov::ResourceManager::getInstance();
  if (resources.loadSprite("sprites/hero-spr.txt", "hero") != 0 ||
      resources.loadSprite("sprites/coin-spr.txt", "coin") != 0 ||
      resources.loadSprite("sprites/wall-spr.txt", "wall") != 0)
    return -1;
  return resources.loadSound("sounds/battlecomplete.wav", "coin");
}

ov::Object* place(const std::string& type, ov::Vector position) {
  auto* p_o = new ov::Object;
  p_o->setType(type);
  p_o->setSprite(type == "Coin" ? "coin" : "wall");
  p_o->setPosition(position);
  return p_o;
}

void populateWorld() {
  place("Wall", ov::Vector(40, 12));
  for (ov::Vector where : COIN_PLACES)
    place("Coin", where)->setSolidness(ov::Solidness::SOFT);
  auto* p_score = new ov::ViewObject;
  p_score->setViewString("Score");
  p_score->setLocation(ov::ViewObjectLocation::TOP_RIGHT);
  p_score->setColor(ov::YELLOW);
  (new Hero(COIN_COUNT))->setPosition(ov::Vector(10, 12));
}

/// Right into the wall, up past it, right onto the upper coin, down onto the lower one.
std::vector<ScriptedKey> demoKeys() {
  using ov::KeyboardAction;
  using ov::KeyboardKey;
  return {{1, KeyboardKey::RIGHT, KeyboardAction::KEY_PRESSED},
          {130, KeyboardKey::RIGHT, KeyboardAction::KEY_RELEASED},
          {130, KeyboardKey::UP, KeyboardAction::KEY_PRESSED},
          {155, KeyboardKey::UP, KeyboardAction::KEY_RELEASED},
          {155, KeyboardKey::RIGHT, KeyboardAction::KEY_PRESSED},
          {205, KeyboardKey::RIGHT, KeyboardAction::KEY_RELEASED},
          {205, KeyboardKey::DOWN, KeyboardAction::KEY_PRESSED}};
}

}  // namespace

int main(int argc, char* argv[]) {
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  int result = game_manager.startUp() == 0 && loadResources() == 0 ? 0 : 1;
  if (result == 0) {
    populateWorld();
    if (demoRequested(argc, argv))
      new KeyScript(demoKeys(), 400);
    game_manager.run();
  }
  game_manager.shutDown();
  return result;
}

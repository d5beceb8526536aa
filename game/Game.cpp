#include "Game.h"

#include "CharacterButton.h"
#include "MenuButton.h"
#include "MenuGuide.h"
#include "Phase.h"
#include "resources/ResourceManager.h"

namespace {

const char* const SPRITES[] = {"gamestart", "gameover", "victory", "battlecomplete",
                               "princess",  "knight",   "confidant", "father",
                               "sister",    "regent",   "exp1",      "exp2"};
const char* const SOUNDS[] = {"damage", "battlecomplete", "gameover"};

}  // namespace

void loadResources() {
  ov::ResourceManager& resource_manager = ov::ResourceManager::getInstance();
  for (const char* label : SPRITES)
    resource_manager.loadSprite(std::string("sprites/") + label + "-spr.txt", label);
  for (const char* label : SOUNDS)
    resource_manager.loadSound(std::string("sounds/") + label + ".wav", label);
  resource_manager.loadMusic("sounds/gamestart.wav", "gamestart");
}

void startBattle() {
  Phase* p_phase = new Phase("Start Sevra's Battles");
  MenuGuide* p_guide = p_phase->getGuide();
  p_guide->addButton(new CharacterButton(p_phase->getPrincess()));
  p_guide->getButton(0)->setLocation(2, 8);
}

/*
 * Shows the outcome for one pass of its animation, then tears the campaign down. The constructor
 * turns the sprite's frames into a number of steps, and the handler counts them down and marks the
 * screen for deletion. The destructor does the clearing, so the campaign's objects live until this
 * screen is really deleted.
 */
#include "GameOver.h"

#include <orvik/access/AnnounceManager.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/resources/Sound.h>
#include <orvik/resources/Sprite.h>
#include <orvik/world/WorldManager.h>

#include "GameStart.h"
#include "Texts.h"

GameOver::GameOver(bool victory) {
  setType("GameOver");
  setLocation(ov::ViewObjectLocation::CENTER_CENTER);
  registerInterest(ov::STEP_EVENT);
  ov::announce(victory ? texts::spoken::VICTORY : texts::spoken::DEFEAT, ov::AnnounceMode::INTERRUPT);
  if (setSprite(victory ? "victory" : "gameover") == 0) {
    const ov::Sprite* p_sprite = getAnimation().getSprite();
    // Ten frames with a slowdown of 3 give 30 steps; if the sprite cannot be set, the time stays 0
    // and the first step ends the screen.
    timeToLive = p_sprite->getFrameCount() * p_sprite->getSlowdown();
  }
  ov::Sound* p_sound = ov::ResourceManager::getInstance().getSound("gameover");
  if (p_sound)
    p_sound->play(false);
}

GameOver::~GameOver() {
  ov::WorldManager& world_manager = ov::WorldManager::getInstance();
  if (!world_manager.isStarted())
    return;
  // The title screen is inactive by now, so the list must include inactive objects for it to be
  // found.
  ov::ObjectList objects = world_manager.getAllObjects(true);
  for (ov::ObjectListIterator it(&objects); !it.isDone(); it.next()) {
    ov::Object* p_o = it.currentObject();
    auto* p_title = p_o->getType() == "GameStart" ? dynamic_cast<GameStart*>(p_o) : nullptr;
    if (p_title)
      p_title->wake();
    else
      world_manager.markForDelete(p_o);
  }
}

int GameOver::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() != ov::STEP_EVENT)
    return 0;
  timeToLive--;
  if (timeToLive <= 0)
    ov::WorldManager::getInstance().markForDelete(this);
  return 1;
}

int GameOver::draw() { return Object::draw(); }

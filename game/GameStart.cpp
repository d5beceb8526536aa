/*
 * Starts the looped tune, then waits for a key. P pauses the tune, deactivates the title and
 * creates the first information page, while Q ends the game loop. The inactive title stays in the
 * world during the campaign until the closing screen calls wake.
 */
#include "GameStart.h"

#include <orvik/access/AnnounceManager.h>
#include <orvik/core/EventKeyboard.h>
#include <orvik/core/GameManager.h>
#include <orvik/resources/Music.h>
#include <orvik/resources/ResourceManager.h>

#include "Information.h"
#include "Texts.h"

GameStart::GameStart() {
  setType("GameStart");
  setSprite("gamestart");
  setLocation(ov::ViewObjectLocation::CENTER_CENTER);
  registerInterest(ov::KEYBOARD_EVENT);
  music = ov::ResourceManager::getInstance().getMusic("gamestart");
  // Null when the tune is not available; the title then works silently, so later uses test it
  // again.
  if (music)
    music->play(true);
  ov::announce(texts::spoken::TITLE, ov::AnnounceMode::INTERRUPT);
}

GameStart::~GameStart() = default;

int GameStart::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() != ov::KEYBOARD_EVENT)
    return 0;
  ov::KeyboardKey key = static_cast<const ov::EventKeyboard*>(p_e)->getKey();
  if (key == ov::KeyboardKey::P) {
    if (music)
      music->pause();
    setActive(false);
    new Information(1);
  } else if (key == ov::KeyboardKey::Q) {
    ov::GameManager::getInstance().setGameOver(true);
  }
  return 1;
}

int GameStart::draw() { return Object::draw(); }

void GameStart::wake() {
  setActive(true);
  if (music)
    music->play(true);
  ov::announce(texts::spoken::TITLE);
}

/*
 * Leads through two guide pages to the start of the campaign. The constructor picks picture and
 * spoken text from the page number, and the handler waits for the key that fits the page. A page
 * that is left only deactivates itself, so it stays in the world until the closing screen clears
 * it.
 */
#include "Information.h"

#include <orvik/access/AnnounceManager.h>
#include <orvik/core/EventKeyboard.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>

#include "Game.h"
#include "Texts.h"

Information::Information(int page) : page(page) {
  setType("Information");
  registerInterest(ov::KEYBOARD_EVENT);
  setActive(true);
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  if (page == 1) {
    setSprite("exp1");
    log_manager.writeLog("Information | exp1.");
  } else if (page == 2) {
    setSprite("exp2");
    log_manager.writeLog("Information | exp2.");
  } else {
    // Any other number shows page 1's picture and text, but neither C nor P works there, just Q.
    setSprite("exp1");
    log_manager.writeLog("Information | exp1 (default).");
  }
  setLocation(ov::ViewObjectLocation::CENTER_CENTER);
  ov::announce(page == 2 ? texts::spoken::GUIDE_KEYS : texts::spoken::GUIDE_MOVES, ov::AnnounceMode::INTERRUPT);
  draw();
  ov::DisplayManager::getInstance().presentFrame();
}

Information::~Information() = default;

int Information::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() != ov::KEYBOARD_EVENT)
    return 0;
  ov::KeyboardKey key = static_cast<const ov::EventKeyboard*>(p_e)->getKey();
  if (key == ov::KeyboardKey::C && page == 1) {
    setActive(false);
    new Information(2);
  } else if (key == ov::KeyboardKey::P && page == 2) {
    setActive(false);
    // Blocks while the phase waits and brings in the knight, so the game loop resumes with the
    // battle set up.
    startBattle();
  } else if (key == ov::KeyboardKey::Q) {
    ov::GameManager::getInstance().setGameOver(true);
  }
  return 1;
}

int Information::draw() { return Object::draw(); }

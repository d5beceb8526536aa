/*
 * Shares event registration and the ending rule between the objects of the splash, with the
 * game-over flag as their common signal.
 */
#include <orvik/screens/SplashEvents.h>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/world/WorldManager.h>

namespace ov {

void listenForSplashEvents(Object& object) {
  object.registerInterest(STEP_EVENT);
  object.registerInterest(KEYBOARD_EVENT);
}

void stopListeningForSplashEvents(Object& object) {
  object.unregisterInterest(STEP_EVENT);
  object.unregisterInterest(KEYBOARD_EVENT);
}

bool splashOver(Object& object, const Event* p_e) {
  GameManager& game_manager = GameManager::getInstance();
  if (!game_manager.getGameOver() && p_e->getType() != KEYBOARD_EVENT)
    return false;
  // Once a key has set the flag, another object that calls this ends on its next event of either
  // kind.
  game_manager.setGameOver(true);
  WorldManager::getInstance().markForDelete(&object);
  return true;
}

}  // namespace ov

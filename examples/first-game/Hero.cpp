/*
 * Turns arrow keys into motion and touched coins into points. Keyboard events only set the hero's
 * direction and speed; the engine does the moving and reports what he runs into. Collision events
 * lead to pickUp, which removes the coin, updates the score and ends the game when the last coin
 * is gone.
 */
#include "Hero.h"

#include <orvik/core/EventView.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/world/WorldManager.h>

namespace {

// Four steps cross one cell.
const float SPEED = 0.25f;  // cells per step

// The step of one cell that an arrow key stands for: (1, 0) for the right arrow, (0, -1)
// for the up arrow, (0, 0) for any other key.
ov::Vector arrowDirection(ov::KeyboardKey key) {
  switch (key) {
    case ov::KeyboardKey::LEFT:
      return ov::Vector(-1, 0);
    case ov::KeyboardKey::RIGHT:
      return ov::Vector(1, 0);
    case ov::KeyboardKey::UP:
      return ov::Vector(0, -1);
    case ov::KeyboardKey::DOWN:
      return ov::Vector(0, 1);
    default:
      return ov::Vector(0, 0);
  }
}

}  // namespace

Hero::Hero(int coins) : coins_left(coins) {
  setType("Hero");
  setSprite("hero");  // the sprite's 3 x 3 box becomes his box
  registerInterest(ov::KEYBOARD_EVENT);
}

int Hero::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() == ov::KEYBOARD_EVENT) {
    onKey(static_cast<const ov::EventKeyboard*>(p_e));
    return 1;
  }
  if (p_e->getType() == ov::COLLISION_EVENT) {
    onCollision(static_cast<const ov::EventCollision*>(p_e));
    return 1;
  }
  return 0;
}

void Hero::onKey(const ov::EventKeyboard* p_key) {
  ov::Vector direction = arrowDirection(p_key->getKey());
  if (direction == ov::Vector(0, 0))
    return;
  // A press replaces the current direction, so the latest arrow wins. A release stops him only if
  // it belongs to the direction he is walking in: with right held, pressing up and then letting go
  // of right leaves him walking up.
  if (p_key->getKeyboardAction() == ov::KeyboardAction::KEY_PRESSED) {
    setDirection(direction);
    setSpeed(SPEED);
  } else if (p_key->getKeyboardAction() == ov::KeyboardAction::KEY_RELEASED &&
             getDirection() == direction) {
    setSpeed(0);
  }
}

void Hero::onCollision(const ov::EventCollision* p_collision) {
  // The hero may be either object of the pair, so the coin is looked for in the other one.
  ov::Object* p_other =
      p_collision->getObject1() == this ? p_collision->getObject2() : p_collision->getObject1();
  if (p_other->getType() == "Coin")
    pickUp(p_other);
}

void Hero::pickUp(ov::Object* p_coin) {
  ov::WorldManager::getInstance().markForDelete(p_coin);
  ov::Sound* p_sound = ov::ResourceManager::getInstance().getSound("coin");
  // Without the sound the coin still counts, only silently.
  if (p_sound)
    p_sound->play();
  score += 10;
  coins_left--;
  // The counter on the screen is matched by the name "Score" and keeps its own value, so it must
  // be sent the same amount that `score` grows by.
  ov::EventView score_event("Score", 10, true);
  ov::WorldManager::getInstance().onEvent(&score_event);
  ov::LogManager::getInstance().writeLog("Hero | coin picked up at step %d, score %d.",
                                         ov::GameManager::getInstance().getStepCount(), score);
  if (coins_left == 0) {
    ov::LogManager::getInstance().writeLog("Hero | every coin picked up.");
    ov::GameManager::getInstance().setGameOver();
  }
}

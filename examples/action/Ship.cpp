/*
 * Turns key, collision and step events into flight, shots, lost lives and the end of the game. The
 * heading outlasts a key release, so a ship at rest still fires the way it last flew. The game
 * ends from a collision that takes the last life, or from a step that finds no rock.
 */
#include "Ship.h"

#include <orvik/core/EventStep.h>
#include <orvik/core/EventView.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/world/WorldManager.h>

#include "ArrowKeys.h"
#include "Bullet.h"
#include "Rock.h"

namespace {

const float SPEED = 0.5f;

}  // namespace

Ship::Ship(int initial_lives) : heading(1, 0), lives(initial_lives) {
  setType("Ship");
  setSprite("ship");
  registerInterest(ov::KEYBOARD_EVENT);
  registerInterest(ov::STEP_EVENT);
}

int Ship::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() == ov::KEYBOARD_EVENT)
    onKey(static_cast<const ov::EventKeyboard*>(p_e));
  else if (p_e->getType() == ov::COLLISION_EVENT)
    onCollision(static_cast<const ov::EventCollision*>(p_e));
  else if (p_e->getType() == ov::STEP_EVENT)
    onStep();
  else
    return 0;
  return 1;
}

void Ship::onKey(const ov::EventKeyboard* p_key) {
  ov::KeyboardAction action = p_key->getKeyboardAction();
  if (p_key->getKey() == ov::KeyboardKey::SPACE && action == ov::KeyboardAction::KEY_PRESSED) {
    fire();
    return;
  }
  ov::Vector direction = arrowDirection(p_key->getKey());
  if (direction == ov::Vector(0, 0))
    return;
  // The release counts only for the direction being flown: hold Right, press Up, let go of Right,
  // and the ship flies on upwards.
  if (action == ov::KeyboardAction::KEY_PRESSED) {
    heading = direction;
    setDirection(direction);
    setSpeed(SPEED);
  } else if (action == ov::KeyboardAction::KEY_RELEASED && getDirection() == direction) {
    setSpeed(0);
  }
}

void Ship::fire() {
  // The shot starts 2.5 units ahead of the ship's position: at (40, 36) with heading (1, 0) that
  // is (42.5, 36).
  ov::Vector muzzle = heading;
  muzzle.scale(2.5f);
  new Bullet(getPosition() + muzzle, heading);
}

void Ship::onCollision(const ov::EventCollision* p_collision) {
  // The ship may be either object of the pair.
  ov::Object* p_other =
      p_collision->getObject1() == this ? p_collision->getObject2() : p_collision->getObject1();
  if (p_other->getType() != "Rock")
    return;
  static_cast<Rock*>(p_other)->shatter();
  lives--;
  // Here -1 is a change to the counter, not a new value; it keeps the display in step with the
  // separate count in `lives`.
  ov::EventView lives_event("Lives", -1, true);
  ov::WorldManager::getInstance().onEvent(&lives_event);
  ov::DisplayManager::getInstance().startShake(6, 3, 10);
  ov::LogManager::getInstance().writeLog("Ship | hit by a rock at step %d, %d lives left.",
                                         ov::GameManager::getInstance().getStepCount(), lives);
  if (lives == 0) {
    ov::LogManager::getInstance().writeLog("Ship | no lives left.");
    ov::GameManager::getInstance().setGameOver();
  }
}

void Ship::onStep() {
  // The rocks must be in the world before the first step, or the game ends at once.
  if (!ov::WorldManager::getInstance().getSceneGraph().objectsOfType("Rock").isEmpty())
    return;
  ov::LogManager::getInstance().writeLog("Ship | every rock destroyed.");
  ov::GameManager::getInstance().setGameOver();
}

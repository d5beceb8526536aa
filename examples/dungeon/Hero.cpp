/*
 * Moves the hero either at once or along a found path. A path event sets `walking`, and later step
 * events watch for the engine to stop following the path, which is logged as the arrival.
 */
#include "Hero.h"

#include <cmath>

#include <orvik/core/EventPath.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/LogManager.h>

Hero::Hero() {
  setType("Hero");
  setBox(ov::Box(ov::Vector(-0.5f, -0.5f), 0.99f, 0.99f));
  setSolidness(ov::Solidness::SOFT);
  setSpeed(0.5f);
  registerInterest(ov::STEP_EVENT);
}

void Hero::standAt(int x, int y) {
  walking = false;
  setFollowPath(false);
  setDirection(ov::Vector());
  setPosition(ov::Vector(static_cast<float>(x), static_cast<float>(y)));
}

void Hero::walkTo(int x, int y) {
  // Snaps to the nearest cell first, so a new search made at (4.6, 7) starts from (5, 7).
  standAt(getX(), getY());
  findPath(ov::Vector(static_cast<float>(x), static_cast<float>(y)));
}

int Hero::getX() const { return static_cast<int>(std::lround(getPosition().getX())); }

int Hero::getY() const { return static_cast<int>(std::lround(getPosition().getY())); }

int Hero::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() == ov::PATH_EVENT) {
    walking = dynamic_cast<const ov::EventPath*>(p_e)->getResult() == ov::PATH_FOUND;
    if (!walking)
      ov::LogManager::getInstance().writeLog("Hero | no way there.");
    return Object::eventHandler(p_e);
  }
  if (p_e->getType() == ov::STEP_EVENT) {
    // standAt() clears both flags, so a walk cut short logs no arrival.
    if (walking && !getFollowPath()) {
      walking = false;
      ov::LogManager::getInstance().writeLog("Hero | arrived at (%d, %d).", getX(), getY());
    }
    return 1;
  }
  return Object::eventHandler(p_e);
}

/*
 * Sets up a rock centred on its position, reverses its flight when an out event arrives, and takes
 * it out of the world on request.
 */
#include "Rock.h"

#include <orvik/core/EventOut.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/world/WorldManager.h>

Rock::Rock(ov::Vector position, ov::Vector velocity) {
  setType("Rock");
  setSolidness(ov::Solidness::SOFT);
  setBox(ov::Box(ov::Vector(-1.5f, -1.5f), 3, 3));
  ov::Shape disc;
  disc.setSize(ov::cellWidth() * 1.5f);
  disc.setCustomColor(150, 140, 130);
  setShape(disc);
  setPosition(position);
  setVelocity(velocity);
}

int Rock::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() != ov::OUT_EVENT)
    return 0;
  // Both components flip, so a rock leaving at (0.3, -0.2) returns at (-0.3, 0.2), along the line
  // it came by.
  setVelocity(ov::Vector(-getVelocity().getX(), -getVelocity().getY()));
  ov::LogManager::getInstance().writeLog("Rock | bounced off the edge of the world at step %d.",
                                         ov::GameManager::getInstance().getStepCount());
  return 1;
}

void Rock::shatter() {
  setSolidness(ov::Solidness::SPECTRAL);
  ov::WorldManager::getInstance().markForDelete(this);
  // Without a loaded "boom" the rock still goes, only silently.
  ov::Sound* p_boom = ov::ResourceManager::getInstance().getSound("boom");
  if (p_boom)
    p_boom->play();
}

/*
 * On each step the ball checks where it is about to be and turns back before it gets there.
 */
#include "Ball.h"

#include <orvik/core/EventStep.h>
#include <orvik/core/EventView.h>
#include <orvik/world/WorldManager.h>

Ball::Ball() {
  setType("Ball");
  setSprite("ball");
  setSolidness(ov::Solidness::SPECTRAL);
  registerInterest(ov::STEP_EVENT);
}

int Ball::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() != ov::STEP_EVENT)
    return Object::eventHandler(p_e);
  bounceAtTheEdges();
  return 1;
}

void Ball::bounceAtTheEdges() {
  ov::WorldManager& world = ov::WorldManager::getInstance();
  ov::Box view = world.getView();
  ov::Vector next = predictPosition();
  // In a view 80 wide, a next x of 78 is still inside and 79 is out.
  bool out_x = next.getX() < 1 || next.getX() > view.getHorizontal() - 2;
  bool out_y = next.getY() < 1 || next.getY() > view.getVertical() - 2;
  if (!out_x && !out_y)
    return;
  ov::Vector direction = getDirection();
  // Each axis turns on its own; in a corner both flip but one bounce is counted.
  setDirection(
      ov::Vector(out_x ? -direction.getX() : direction.getX(), out_y ? -direction.getY() : direction.getY()));
  ov::EventView bounce("Bounces", 1, true);
  world.onEvent(&bounce);
}

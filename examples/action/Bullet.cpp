/*
 * A soft projectile that ends by leaving the world or by hitting a rock, which it shatters while
 * sending a "Score" event. Both ways use markForDelete(), so the bullet outlives the event being
 * handled.
 */
#include "Bullet.h"

#include <orvik/core/EventOut.h>
#include <orvik/core/EventView.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/world/WorldManager.h>

#include "Rock.h"

Bullet::Bullet(ov::Vector position, ov::Vector heading) {
  setType("Bullet");
  // SOFT objects still collide, but the two-HARD rule that refuses a move does not apply to them.
  setSolidness(ov::Solidness::SOFT);
  ov::Shape spark;
  spark.setType(ov::ShapeType::SQUARE);
  spark.setSize(ov::cellWidth() * 0.5f);
  spark.setColor(ov::YELLOW);
  setShape(spark);
  setPosition(position);
  setDirection(heading);
  setSpeed(1);
}

int Bullet::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() == ov::COLLISION_EVENT) {
    onCollision(static_cast<const ov::EventCollision*>(p_e));
    return 1;
  }
  if (p_e->getType() == ov::OUT_EVENT) {
    ov::LogManager::getInstance().writeLog("Bullet | left the world at step %d.",
                                           ov::GameManager::getInstance().getStepCount());
    ov::WorldManager::getInstance().markForDelete(this);
    return 1;
  }
  return 0;
}

void Bullet::onCollision(const ov::EventCollision* p_collision) {
  // The mover is the first object, so the bullet is the second when a rock runs into it.
  ov::Object* p_other =
      p_collision->getObject1() == this ? p_collision->getObject2() : p_collision->getObject1();
  if (p_other->getType() != "Rock" || getSolidness() == ov::Solidness::SPECTRAL)
    return;
  static_cast<Rock*>(p_other)->shatter();
  // Marks the bullet as spent: if the same move hit two rocks, the second event stops at the check
  // above.
  setSolidness(ov::Solidness::SPECTRAL);
  ov::WorldManager::getInstance().markForDelete(this);
  ov::EventView score("Score", 10, true);
  ov::WorldManager::getInstance().onEvent(&score);
  ov::DisplayManager::getInstance().startShake(2, 1, 4);
  ov::LogManager::getInstance().writeLog("Bullet | rock destroyed at step %d.",
                                         ov::GameManager::getInstance().getStepCount());
}

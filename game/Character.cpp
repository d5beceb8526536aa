/*
 * Holds the mechanics that combatants share: hit points, recoil, captions and spoken lines. Damage
 * travels as an event from `dealDamage` to the target's `eventHandler`, and takes effect only if
 * an override there acts on it, since the base handler drops it.
 */
#include "Character.h"

#include <orvik/access/AnnounceManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/resources/Sound.h>

#include "Announcement.h"
#include "EventDamage.h"

Character::Character() {
  setType("Character");
  setPosition(ov::Vector(0, 0));
}

Character::~Character() = default;

int Character::eventHandler(const ov::Event*) { return 0; }

int Character::draw() { return 0; }

int Character::chooseMove() { return 0; }

int Character::performMove(int) { return 0; }

int Character::setMove(int move) {
  selectedMove = move;
  return selectedMove;
}

void Character::takeDamage(int amount) {
  ov::Sound* p_sound = ov::ResourceManager::getInstance().getSound("damage");
  if (p_sound)
    p_sound->play(false);
  // With 5 hit points left, 8 damage would give -3, so 0 is stored.
  hitPoints = hitPoints - amount > 0 ? hitPoints - amount : 0;
}

void Character::restoreHitPoints() { hitPoints = STARTING_HIT_POINTS; }

int Character::drawHitPoints(ov::Color color, std::string text) {
  ov::Vector where = getPosition();
  where.setY(where.getY() + 6);
  std::string caption = text + " HP: " + std::to_string(hitPoints);
  // The remembered value starts at -1, so the first draw announces even 0 hit points. It is
  // updated before drawing, so a failed draw does not repeat the announcement.
  if (hitPoints != drawn_hit_points) {
    drawn_hit_points = hitPoints;
    ov::announce(caption);
  }
  if (ov::DisplayManager::getInstance().drawText(where, caption, ov::JUSTIFY_CENTER, color) == -1) {
    ov::LogManager::getInstance().writeLog("Character | draw() hp failure.");
    return -1;
  }
  return 0;
}

void Character::recoil(float columns) {
  ov::Vector where = getPosition();
  where.setX(where.getX() + columns);
  setPosition(where);
}

void Character::say(const std::string& line, ov::Color color) const {
  Announcement::show(line, color, 1.8f, false);
}

int Character::drawCharacter(float home_x, ov::Color color, const std::string& caption,
                             const char* failure_line) {
  if (Object::draw() == -1) {
    ov::LogManager::getInstance().writeLog("%s", failure_line);
    return -1;
  }
  // One column per draw: from 17 with home at 20, three draws give 18, 19 and 20. The sprite is
  // already drawn at the old place, while the caption below uses the new one.
  float x = getPosition().getX();
  if (x < home_x)
    recoil(1);
  else if (x > home_x)
    recoil(-1);
  return drawHitPoints(color, caption);
}

void dealDamage(int amount, Character* p_target) {
  if (!p_target)
    return;
  // The event lives on the stack, so a handler must not keep the pointer after it returns.
  EventDamage damage(amount);
  p_target->eventHandler(&damage);
}

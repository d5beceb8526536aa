/*
 * Turns the selected move into hits, healing and flags, and damage events into lost hit points.
 * The flags carry effects across turns, and enemies read them to choose their answers: shieldUp
 * and holyLightUsed last until her next hit, honorlessReady until her next Caliburn. Once gained,
 * trueRuler adds a second effect to each of the four moves.
 */
#include "Princess.h"

#include <orvik/core/LogManager.h>

#include "EventDamage.h"
#include "GameOver.h"
#include "Texts.h"

namespace {

const ov::Vector HOME(20, 16);

}  // namespace

Princess::Princess() {
  hitPoints = STARTING_HIT_POINTS;
  setSprite("princess");
  setPosition(HOME);
}

Princess::~Princess() = default;

int Princess::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() != DAMAGE_EVENT)
    return 0;
  takeHit(static_cast<const EventDamage*>(p_e)->getAmount());
  holyLightUsed = false;
  recoil(-1);
  // Tested before defeat, because winCampaign reaches this point by dealing her a hit as large as
  // her own hit points.
  if (victorious)
    new GameOver(true);
  else if (hitPoints < 1)
    new GameOver(false);
  return 1;
}

void Princess::takeHit(int amount) {
  // The shield comes before the guard, so the two do not add up. A hit of 20 costs her 10 and
  // sends 6 back.
  if (shieldUp) {
    takeDamage(amount / 2);
    dealDamage(amount / 3, opponent);
    shieldUp = false;
  } else if (caliburnGuard) {
    // The cast drops the fraction: a hit of 20 costs 18, one of 5 costs 4.
    takeDamage(static_cast<int>(amount * 0.9));
  } else {
    takeDamage(amount);
  }
}

int Princess::draw() {
  return drawCharacter(HOME.getX(), ov::YELLOW, texts::princess::CAPTION, "Princess | draw() failure.");
}

int Princess::performMove(int move) {
  switch (move) {
    case CALIBURN:
      caliburn();
      break;
    case GILDED_SHIELD:
      gildedShield();
      break;
    case HONORLESS:
      honorless();
      break;
    default:
      holyLight();
      break;
  }
  return 0;
}

void Princess::gainTrueRulerAbility() { trueRuler = true; }

void Princess::winCampaign() {
  // Must be set before the hit below, whose handler then creates the victory screen.
  victorious = true;
  dealDamage(hitPoints, this);
}

void Princess::caliburn() {
  ov::LogManager::getInstance().writeLog("Princess | moveset 1 (caliburn) selected.");
  say(texts::princess::CALIBURN_STRIKES, ov::YELLOW);
  // Honorless doubles this strike and is spent by it; the true ruler's extra 30 is not doubled, so
  // the two strikes reach 90 at most.
  dealDamage(honorlessReady ? 60 : 30, opponent);
  honorlessReady = false;
  if (trueRuler) {
    say(texts::princess::CALIBURN_INCREASED_STRENGTH, ov::WHITE);
    say(texts::princess::EXCALIBUR, ov::WHITE);
    dealDamage(30, opponent);
  }
  // Toggled, not set: one Caliburn raises the guard and the next lowers it, while hits leave it
  // up.
  caliburnGuard = !caliburnGuard;
}

void Princess::gildedShield() {
  ov::LogManager::getInstance().writeLog("Princess | moveset 2 (gilded shield) selected.");
  say(texts::princess::GILDED_SHIELD, ov::WHITE);
  shieldUp = true;
  if (trueRuler) {
    say(texts::princess::THORN_SHIELD, ov::WHITE);
    dealDamage(15, opponent);
  }
}

void Princess::honorless() {
  ov::LogManager::getInstance().writeLog("Princess | moveset 3 (honorless) selected.");
  say(texts::princess::HONORLESS, ov::WHITE);
  honorlessReady = true;
  dealDamage(5, opponent);
  if (trueRuler) {
    say(texts::princess::PRIDE_IN_ALL_IVY, ov::WHITE);
    shieldUp = true;
  }
}

void Princess::holyLight() {
  ov::LogManager::getInstance().writeLog("Princess | moveset 4 (holy light) selected.");
  say(texts::princess::HOLY_LIGHT, ov::WHITE);
  // Healing has no upper limit here, so she can pass her starting hit points.
  hitPoints += 50;
  holyLightUsed = true;
  if (trueRuler) {
    say(texts::princess::DIVINE_RULE, ov::WHITE);
    hitPoints += 40;
  }
}

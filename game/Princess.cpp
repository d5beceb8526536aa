#include "Princess.h"

#include "EventDamage.h"
#include "GameOver.h"
#include "core/LogManager.h"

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
  if (victorious)
    new GameOver(true);
  else if (hitPoints < 1)
    new GameOver(false);
  return 1;
}

void Princess::takeHit(int amount) {
  if (shieldUp) {
    takeDamage(amount / 2);
    dealDamage(amount / 3, opponent);
    shieldUp = false;
  } else if (caliburnGuard) {
    takeDamage(static_cast<int>(amount * 0.9));
  } else {
    takeDamage(amount);
  }
}

int Princess::draw() {
  return drawCharacter(HOME.getX(), ov::YELLOW, "Princess Sevra", "Princess | draw() failure.");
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
  victorious = true;
  dealDamage(hitPoints, this);
}

void Princess::caliburn() {
  ov::LogManager::getInstance().writeLog("Princess | moveset 1 (caliburn) selected.");
  say("Caliburn strikes", ov::YELLOW);
  dealDamage(honorlessReady ? 60 : 30, opponent);
  honorlessReady = false;
  if (trueRuler) {
    say("True Ruler Ability : Caliburn insreased strength", ov::WHITE);
    say("Excalibur", ov::WHITE);
    dealDamage(30, opponent);
  }
  caliburnGuard = !caliburnGuard;
}

void Princess::gildedShield() {
  ov::LogManager::getInstance().writeLog("Princess | moveset 2 (gilded shield) selected.");
  say("Gilded sheild Pprotect", ov::WHITE);
  shieldUp = true;
  if (trueRuler) {
    say("True Ruler Ability : Thorn Sheild", ov::WHITE);
    dealDamage(15, opponent);
  }
}

void Princess::honorless() {
  ov::LogManager::getInstance().writeLog("Princess | moveset 3 (honorless) selected.");
  say("Honorless", ov::WHITE);
  honorlessReady = true;
  dealDamage(5, opponent);
  if (trueRuler) {
    say("True Ruler Ability: Pride in all Ivy", ov::WHITE);
    shieldUp = true;
  }
}

void Princess::holyLight() {
  ov::LogManager::getInstance().writeLog("Princess | moveset 4 (holy light) selected.");
  say("Holy Light", ov::WHITE);
  hitPoints += 50;
  holyLightUsed = true;
  if (trueRuler) {
    say("True Ruler Ability : Divine Rule", ov::WHITE);
    hitPoints += 40;
  }
}

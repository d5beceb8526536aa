#include "Phase.h"

#include <cstdio>

#include <orvik/access/AnnounceManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/platform/Platform.h>

#include "Announcement.h"
#include "BattleComplete.h"
#include "Confidant.h"
#include "EndTurnButton.h"
#include "EventEndTurn.h"
#include "EventEnemyEndTurn.h"
#include "Father.h"
#include "Knight.h"
#include "MenuGuide.h"
#include "Princess.h"
#include "Regent.h"
#include "Sister.h"
#include "Texts.h"

namespace {

/// A line in green for 3 seconds, alone at the centre of a blank screen.
void proclaim(const std::string& line) { Announcement::show(line, ov::GREEN, 3, true); }

void announceBattle(int battle_index) {
  char line[64];
  std::snprintf(line, sizeof line, texts::spoken::BATTLE_BEGINS, battle_index + 1);
  ov::announce(line);
}

}  // namespace

Phase::Phase(std::string name) : name(name) {
  setType("Phase");
  registerInterest(END_TURN_EVENT);
  guide = new MenuGuide;
  princess = new Princess;
  battleIndex = 0;
  spawnEnemy();
  ov::LogManager::getInstance().writeLog("Phase | phase %s created.", name.c_str());
  endTurnButton = new EndTurnButton;
}

Phase::~Phase() = default;

int Phase::spawnEnemy() {
  if (battleIndex > 0)
    removeEnemy();
  ov::LogManager::getInstance().writeLog("Phase | %d enemy spawn.", battleIndex);
  if (battleIndex <= LAST_BATTLE)
    announceBattle(battleIndex);
  Character* p_next = bringIn();
  if (p_next) {
    enemy = p_next;
    princess->opponent = enemy;
    enemy->opponent = princess;
  }
  if (battleIndex == CAMPAIGN_WON)
    princess->winCampaign();
  return battleIndex;
}

// The defeated enemy is shown once more with its 0 hit points, then deleted at once. No world
// update runs here: it would also free whatever else was marked, a closing screen and the
// campaign it takes with it included, in the middle of the turn that is still using them.
void Phase::removeEnemy() {
  if (!enemy)
    return;
  enemy->draw();
  ov::DisplayManager::getInstance().presentFrame();
  ov::platform::sleepMilliseconds(500);
  delete enemy;
  enemy = nullptr;
  princess->opponent = nullptr;
}

Character* Phase::bringIn() {
  if (battleIndex < 0 || battleIndex > CAMPAIGN_WON)
    return nullptr;
  if (battleIndex >= 1 && battleIndex <= LAST_BATTLE)
    new BattleComplete;  // runs whole in its constructor; the world deletes it
  if (battleIndex <= LAST_BATTLE)
    ov::platform::sleepMilliseconds(2000);
  switch (battleIndex) {
    case 0:
      return new Knight;
    case 1:
      return new Confidant;
    case 2:
      return new Father;
    case 3:
      return new Sister;
    case LAST_BATTLE:
      princess->gainTrueRulerAbility();
      princess->restoreHitPoints();
      for (const char* line : texts::phase::BEFORE_THE_REGENT)
        proclaim(line);
      return new Regent;
    default:
      return new Character;
  }
}

int Phase::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() != END_TURN_EVENT)
    return 0;
  playTurn();
  return 1;
}

void Phase::playTurn() {
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  savedMove = princess->selectedMove;
  log_manager.writeLog("Phase | %d, Sevra's move after loosing.", savedMove);
  princess->opponent = enemy;
  princess->performMove(savedMove);
  if (!enemy)
    return;
  if (enemy->hitPoints == 0) {
    battleIndex++;
    spawnEnemy();
    if (battleIndex < CAMPAIGN_WON)
      proclaim(texts::phase::NEW_BATTLE);
    return;
  }
  EventEnemyEndTurn enemy_end_turn;
  enemy->eventHandler(&enemy_end_turn);
  log_manager.writeLog("Phase | end turn.");
}

Princess* Phase::getPrincess() const { return princess; }

Character* Phase::getEnemy() const { return enemy; }

MenuGuide* Phase::getGuide() const { return guide; }

int Phase::getBattleIndex() const { return battleIndex; }

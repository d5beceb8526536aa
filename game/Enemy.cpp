/*
 * Runs an enemy's side of the battle from two events handed to its handler. A damage event lowers
 * the hit points and recoils; an enemy-end-turn event has the subclass choose a move, then stores
 * and performs it. The performing step calls the subclass's playMove and then hands a start-turn
 * event to the opponent, so the whole answer finishes inside one handler call.
 */
#include "Enemy.h"

#include <orvik/core/LogManager.h>

#include "EventDamage.h"
#include "EventEnemyEndTurn.h"
#include "EventStartTurn.h"
#include "Princess.h"

Enemy::Enemy(const std::string& name, const std::string& caption, ov::Color caption_color, int hit_points,
             const std::string& sprite, ov::Vector position)
    : name(name),
      caption(caption),
      captionColor(caption_color),
      drawFailureLine(name + " | draw() failure.") {
  hitPoints = hit_points;
  setSprite(sprite);
  setPosition(position);
  turnCount = 0;
}

Enemy::~Enemy() = default;

int Enemy::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() == DAMAGE_EVENT) {
    takeDamage(static_cast<const EventDamage*>(p_e)->getAmount());
    recoil(1);
    return 1;
  }
  if (p_e->getType() == ENEMY_END_TURN_EVENT) {
    // Counted before the choice, so chooseMove sees 1 on the first turn.
    turnCount++;
    setMove(chooseMove());
    performMove(selectedMove);
    return 1;
  }
  return 0;
}

int Enemy::draw() { return drawCharacter(ENEMY_HOME.getX(), captionColor, caption, drawFailureLine.c_str()); }

int Enemy::performMove(int move) {
  ov::LogManager& log_manager = ov::LogManager::getInstance();
  log_manager.writeLog("%s | EnemyTurn %d.", name.c_str(), turnCount);
  log_manager.writeLog("%s | move %d.", name.c_str(), selectedMove);
  int result = playMove(move);
  if (opponent) {
    EventStartTurn start_turn;
    opponent->eventHandler(&start_turn);
  }
  return result;
}

void Enemy::say(const std::string& line) const { Character::say(line, ov::CYAN); }

void Enemy::deal(int amount) { dealDamage(amount, opponent); }

bool Enemy::opponentHas(bool Princess::*flag) const {
  // The cast gives null for a missing opponent or one that is no Princess, so the flag then reads
  // as false.
  const Princess* p_princess = dynamic_cast<const Princess*>(opponent);
  return p_princess && p_princess->*flag;
}

int Enemy::opponentHitPoints() const { return opponent ? opponent->hitPoints : 0; }

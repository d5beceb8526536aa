#ifndef SEVRA_ENEMY_H
#define SEVRA_ENEMY_H

#include <string>

#include "Character.h"

class Princess;

/// Where the enemies stand (the regent on another row), and the column to which each steps
/// back after a hit.
const ov::Vector ENEMY_HOME(60, 16);

/// What the five enemies share: an enemy takes every hit in full and recoils to the right,
/// plays its turn when the phase hands it "enemyendturn", draws its caption under itself,
/// and ends each move by handing "startturn" back to the princess.
class Enemy : public Character {
 public:
  ~Enemy() override;

  int eventHandler(const ov::Event* p_e) override;
  int draw() override;

  /// Logs the turn and the selected move, plays the move, then hands the turn back.
  int performMove(int move) override;

 protected:
  /// `name` heads the enemy's log lines; `turnCount` starts at 0.
  Enemy(const std::string& name, const std::string& caption, ov::Color caption_color, int hit_points,
        const std::string& sprite, ov::Vector position);

  /// The enemy's own steps of a move; the result is performMove's.
  virtual int playMove(int move) = 0;

  /// Shows one of the enemy's lines, in cyan.
  void say(const std::string& line) const;

  /// Deals `amount` to the opponent.
  void deal(int amount);

  /// Whether the opponent is the princess with that flag up.
  bool opponentHas(bool Princess::*flag) const;

  /// The opponent's hit points at this moment; 0 without an opponent.
  int opponentHitPoints() const;

 private:
  std::string name;
  std::string caption;
  ov::Color captionColor;
  std::string drawFailureLine;
};

#endif

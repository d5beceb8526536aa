#ifndef SEVRA_CHARACTER_H
#define SEVRA_CHARACTER_H

#include <string>

#include <orvik/display/Color.h>
#include <orvik/world/Object.h>

/// The hit points the princess and the knight, the confidant and the sister start with.
const int STARTING_HIT_POINTS = 80;

/// A combatant: hit points, the opponent its moves hit, a turn counter and the move to play
/// next. A plain Character has no sprite, draws nothing and ignores every event; the phase
/// uses one as the opponent after the last battle.
class Character : public ov::Object {
 public:
  /// Type "Character" at (0, 0) with no hit points and no opponent.
  Character();
  ~Character() override;

  int eventHandler(const ov::Event* p_e) override;
  int draw() override;

  /// The character's choice of its next move.
  virtual int chooseMove();

  /// Plays a move: announcements, damage, healing, flags.
  virtual int performMove(int move);

  /// Stores the move that the next turn plays; returns it.
  virtual int setMove(int move);

  /// Plays the "damage" sound and loses `amount` hit points, never going below 0.
  void takeDamage(int amount);

  /// Sets the hit points back to STARTING_HIT_POINTS at once, whether they were more or
  /// fewer: no damage event, no sound.
  void restoreHitPoints();

  /// Draws the caption, " HP: " and the hit points centred six rows below the character,
  /// and announces that line whenever the hit points differ from those last drawn. -1 with
  /// a log line when the display fails.
  int drawHitPoints(ov::Color color, std::string text);

  int hitPoints = 0;
  int turnCount = 1;
  int selectedMove = 0;
  Character* opponent = nullptr;  // not owned

 protected:
  /// Moves the character by `columns` along x, as a hit throws it back.
  void recoil(float columns);

  /// Shows one of the character's lines for 1.8 seconds over the redrawn world.
  void say(const std::string& line, ov::Color color) const;

  /// Draws the sprite, steps one column back towards `home_x` after a recoil, then the
  /// caption. On a sprite failure logs `failure_line` and returns -1.
  int drawCharacter(float home_x, ov::Color color, const std::string& caption, const char* failure_line);
 private:
  int drawn_hit_points = -1;
};

/// Hands a damage event of `amount` straight to the target's handler; nothing without a target.
void dealDamage(int amount, Character* p_target);

#endif

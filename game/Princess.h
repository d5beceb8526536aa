#ifndef SEVRA_PRINCESS_H
#define SEVRA_PRINCESS_H

#include "Character.h"

/// Princess Sevra, the player's character. Her moves deal damage, heal her or raise flags
/// that change how the next hit on her is taken and how the enemies answer; with the True
/// Ruler Ability each move has a second effect. Her damage handler raises the closing screen.
class Princess : public Character {
 public:
  /// STARTING_HIT_POINTS, sprite "princess", at (20, 16), every flag down.
  Princess();
  ~Princess() override;

  /// Takes a damage event through her shield or Caliburn guard, recoils, and raises the
  /// victory screen once she is victorious or the defeat screen when she is down. Every
  /// other event is ignored.
  int eventHandler(const ov::Event* p_e) override;

  int draw() override;

  /// Her moves, by the numbers that the move buttons select and the log shows. A plain
  /// enumeration: moves travel as the ints that setMove and performMove take.
  enum Move { CALIBURN = 1, GILDED_SHIELD = 2, HONORLESS = 3, HOLY_LIGHT = 4 };

  /// Plays a move; any value other than the first three is Holy Light.
  int performMove(int move) override;

  /// From now on each move has its second effect.
  void gainTrueRulerAbility();

  /// Raises the victory screen: she becomes victorious and takes a hit of all her hit points
  /// through her own damage handler, shield, sound and recoil included.
  void winCampaign();

  bool shieldUp = false;
  bool honorlessReady = false;
  bool caliburnGuard = false;
  bool holyLightUsed = false;
  bool trueRuler = false;
  bool victorious = false;

 private:
  void takeHit(int amount);
  void caliburn();
  void gildedShield();
  void honorless();
  void holyLight();
};

#endif

#ifndef SEVRA_PHASE_H
#define SEVRA_PHASE_H

#include <string>

#include <orvik/world/Object.h>

class Character;
class EndTurnButton;
class MenuGuide;
class Princess;

const int LAST_BATTLE = 4;
const int CAMPAIGN_WON = 5;

/// The campaign's sequencer: it creates the princess, brings in the five enemies one after
/// the other, plays a whole turn when the player ends one, and sets up the victory. It is
/// invisible and stays until the closing screen clears the world.
class Phase : public ov::Object {
 public:
  /// Creates the guide and the princess, waits 2 seconds, brings in the knight, then creates
  /// the end-turn button.
  explicit Phase(std::string name);
  ~Phase() override;

  /// Removes the defeated enemy, if a battle has just been won, and brings in the enemy of
  /// the current battle; once the campaign is won, a placeholder, and the princess wins.
  /// Returns the battle index.
  int spawnEnemy();

  /// Plays a turn on "endturn" and returns 1; 0 for other events.
  int eventHandler(const ov::Event* p_e) override;

  Princess* getPrincess() const;
  Character* getEnemy() const;
  MenuGuide* getGuide() const;
  int getBattleIndex() const;

 private:
  void removeEnemy();
  Character* bringIn();
  void playTurn();

  std::string name;
  int savedMove = 0;
  Princess* princess = nullptr;  // not owned: the world's
  Character* enemy = nullptr;    // not owned: the world's; null once the last one is gone
  int battleIndex = 0;
  MenuGuide* guide = nullptr;              // not owned: the world's
  EndTurnButton* endTurnButton = nullptr;  // not owned: the world's
};

#endif

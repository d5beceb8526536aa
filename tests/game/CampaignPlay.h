#ifndef OV_TEST_CAMPAIGN_PLAY_H
#define OV_TEST_CAMPAIGN_PLAY_H

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CharacterActionButton.h"
#include "EndTurnButton.h"
#include "GameFixture.h"
#include "Princess.h"

namespace ovtest {

/// Plays whole campaigns through the game's own buttons, found in the world and clicked at
/// their positions as the input manager would deliver the clicks.
class CampaignPlay : public GameTest {
 public:
  /// How a campaign ended, or that it did not end within its turns.
  enum class Outcome { VICTORY, DEFEAT, UNFINISHED };

 protected:
  template <typename Button>
  static std::vector<ov::Object*> activeButtons() {
    std::vector<ov::Object*> found;
    for (ov::Object* p_o : objectsOfType("MenuButton"))
      if (p_o->isActive() && dynamic_cast<Button*>(p_o))
        found.push_back(p_o);
    return found;
  }

  static void clickOn(const ov::Object* p_o) {
    clickAt(p_o->getPosition().getX(), p_o->getPosition().getY());
  }

  /// Clicks the move, then End Turn; false when the buttons are not there.
  static bool playTurn(size_t move) {
    std::vector<ov::Object*> moves = activeButtons<CharacterActionButton>();
    std::vector<ov::Object*> end_turn = activeButtons<EndTurnButton>();
    if (moves.size() != 4 || end_turn.size() != 1)
      return false;
    clickOn(moves[move % moves.size()]);
    clickOn(end_turn[0]);
    return true;
  }

  /// From the title into a battle, random moves (and, when `strong`, the princess healed
  /// before every click, so that she wins) until a closing screen comes up, then frames until
  /// it has gone. Between turns `clicks` clicks land on random cells and a frame runs.
  Outcome playCampaign(std::mt19937& random, bool strong, int clicks = 0, int max_turns = 400) {
    enterBattle();
    Phase* p_phase = phase();
    if (!p_phase)
      return Outcome::UNFINISHED;
    Princess* p_princess = p_phase->getPrincess();
    std::uniform_real_distribution<float> column(0, 80);
    std::uniform_real_distribution<float> row(0, 24);
    auto heal = [&] {
      if (strong)
        p_princess->hitPoints = 1000;
    };
    bool closing = false;
    bool victorious = false;
    for (int turn = 0; turn < max_turns && !closing; turn++) {
      heal();
      if (!playTurn(random()))
        return Outcome::UNFINISHED;
      for (int i = 0; i < clicks; i++) {
        heal();
        clickAt(column(random), row(random));
      }
      closing = !objectsOfType("GameOver").empty();
      victorious = p_princess->victorious;
      frame();
    }
    for (int frames = 0; frames < 1000 && !objectsOfType("GameOver").empty(); frames++)
      frame();
    if (!closing)
      return Outcome::UNFINISHED;
    return victorious ? Outcome::VICTORY : Outcome::DEFEAT;
  }

  /// Only the title screen is left in the world, awake.
  static void expectOnlyTheTitle() {
    ov::ObjectList all = ov::WorldManager::getInstance().getAllObjects(true);
    ASSERT_EQ(all.getCount(), 1);
    ov::ObjectListIterator it(&all);
    EXPECT_EQ(it.currentObject()->getType(), "GameStart");
    EXPECT_TRUE(it.currentObject()->isActive());
  }
};

}  // namespace ovtest

#endif

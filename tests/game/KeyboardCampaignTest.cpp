// labels: window input e2e
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <orvik/display/DisplayManager.h>
#include <orvik/world/WorldManager.h>

#include "GameFixture.h"
#include "GameStart.h"
#include "KeyboardCampaign.h"
#include "Princess.h"
#include "Texts.h"
#include "support/LogFile.h"
#include "support/XInput.h"

namespace {

using namespace ovtest::keyboard;

/// Campaigns played as a blind player plays them: real key presses alone, in the window, under
/// virtual time, listening to the announcements (ORVIK_ANNOUNCE_LOG) to know where the focus is
/// and what happened.
class KeyboardCampaignTest : public ovtest::GameTest {
 protected:
  void SetUp() override {
    setenv("ORVIK_ANNOUNCE_LOG", announce_file.c_str(), 1);
    setenv("SPEECHD_ADDRESS", ("unix_socket:" + dir.file("no-speech.sock")).c_str(), 1);
    startWindowed();
    if (HasFatalFailure())
      return;
    x.emplace(*ov::DisplayManager::getInstance().getWindow());
    ASSERT_TRUE(x->focus());
    new GameStart;
  }

  ~KeyboardCampaignTest() override {
    unsetenv("ORVIK_ANNOUNCE_LOG");
    unsetenv("SPEECHD_ADDRESS");
  }

  std::vector<std::string> announced() const { return announcedIn(announce_file); }

  /// A frame of the game loop without its drawing: the window's input, the step.
  static void takeInput() {
    ov::InputManager::getInstance().getInput();
    frame();
  }

  /// A whole frame of the game loop: input, step and the world drawn.
  static void step() {
    takeInput();
    ov::WorldManager::getInstance().draw();
    ov::DisplayManager::getInstance().presentFrame();
  }

  /// Presses a key and runs frames until `done` holds; the last frame is drawn.
  bool key(const std::string& keysym, const std::function<bool()>& done) {
    if (!x->key(keysym) || !ovtest::pumpUntil(takeInput, done))
      return false;
    step();
    return true;
  }

  /// Presses a key and runs frames until the focus says a battle's button; returns its label.
  std::string keyHeard(const std::string& keysym) {
    size_t heard = announced().size();
    std::string label;
    key(keysym, [&] { return !(label = focusSaid(announced(), heard)).empty(); });
    return label;
  }

  /// Moves the focus to `label`, then presses Enter and runs frames until `pressed` holds.
  bool choose(const std::string& label, const std::function<bool()>& pressed) {
    return focus.moveTo(label) && key("Return", pressed);
  }

  bool enterBattleByKeys() {
    auto page = [&](const std::string& page_line) {
      return [&, page_line] { return log.contains(page_line); };
    };
    return key("p", page("Information | exp1.")) && key("c", page("Information | exp2.")) &&
           key("p", page("Phase | phase Start Sevra's Battles created."));
  }

  /// Chooses the move (1 to 4), then End Turn, by keys.
  bool playTurn(int move) {
    Princess* p_princess = phase()->getPrincess();
    int turns = log.count(turnLine(move));
    return choose(MOVE_LABELS[move - 1], [=] { return p_princess->selectedMove == move; }) &&
           choose("End Turn", [=] { return log.count(turnLine(move)) > turns; });
  }

  /// The last announced hit points of the princess, and of her foe, as "CAPTION HP: N".
  void expectHitPointsAnnounced(const Princess& princess, const Character* p_enemy,
                                const std::string& enemy) {
    step();
    std::vector<std::string> heard = announced();
    EXPECT_EQ(lastQueued(heard, PRINCESS_HP), PRINCESS_HP + std::to_string(princess.hitPoints));
    if (p_enemy) {
      EXPECT_EQ(lastQueued(heard, enemy + " HP: "), enemy + " HP: " + std::to_string(p_enemy->hitPoints));
    }
  }

  /// Frames until the closing screen has gone and the title is back.
  bool backToTheTitle() {
    return ovtest::pumpUntil(
        takeInput, [] { return objectsOfType("GameOver").empty(); }, 30);
  }

  std::string announce_file = dir.file("announced.txt");
  BattleFocus focus{"Tab", "shift+Tab", [this](const std::string& keysym) { return keyHeard(keysym); }};
  std::optional<ovtest::XInput> x;
};

TEST_F(KeyboardCampaignTest, WonWithKeysAloneWhileEveryBattleIsAnnounced) {
  ASSERT_TRUE(enterBattleByKeys());
  Phase* p_phase = phase();
  ASSERT_NE(p_phase, nullptr);
  Princess* p_princess = p_phase->getPrincess();
  for (int move : WINNING_MOVES) {
    int battle = p_phase->getBattleIndex();
    SCOPED_TRACE("battle " + std::to_string(battle) + ", move " + std::to_string(move));
    ASSERT_TRUE(playTurn(move));
    if (battle == p_phase->getBattleIndex() && battle <= LAST_BATTLE)
      expectHitPointsAnnounced(*p_princess, p_phase->getEnemy(), ENEMY_CAPTIONS[battle]);
  }
  EXPECT_TRUE(p_princess->victorious);
  ASSERT_TRUE(backToTheTitle());
  expectWonCampaignHeard(announced(), gameLines());
}

TEST_F(KeyboardCampaignTest, LostWithKeysAloneAndTheDefeatIsAnnounced) {
  ASSERT_TRUE(enterBattleByKeys());
  Phase* p_phase = phase();
  ASSERT_NE(p_phase, nullptr);
  Princess* p_princess = p_phase->getPrincess();
  int turns = 0;
  // Honorless alone, a blow for 5, cannot fell the knight in time.
  while (objectsOfType("GameOver").empty() && turns < 60) {
    ASSERT_TRUE(playTurn(3));
    turns++;
    if (objectsOfType("GameOver").empty())
      expectHitPointsAnnounced(*p_princess, p_phase->getEnemy(), texts::knight::CAPTION);
  }
  ASSERT_FALSE(objectsOfType("GameOver").empty()) << "still standing after " << turns << " turns";
  EXPECT_FALSE(p_princess->victorious);
  EXPECT_EQ(p_princess->hitPoints, 0);
  ASSERT_TRUE(backToTheTitle());
  expectLostCampaignHeard(announced(), gameLines(), 3, turns);
}

}  // namespace

// labels: e2e terminal slow
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "KeyboardCampaign.h"
#include "Phase.h"
#include "support/LogFile.h"
#include "support/TempDir.h"
#include "support/TerminalGame.h"

namespace {

using namespace ovtest::keyboard;

/// Whether `done` holds now or comes to hold within `seconds`.
bool within(double seconds, const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

/// Campaigns played in a terminal through tmux as a blind player plays them there: keys alone,
/// in real time, the focus followed by what it says. What the game announces is read from
/// ORVIK_ANNOUNCE_LOG, and found again on the terminal's last row and in the grid's own words.
class TerminalKeyboardCampaignTest : public ::testing::Test {
 protected:
  /// A battle's end, with what comes after it, takes up to about 13 seconds.
  static constexpr double TURN_SECONDS = 30;

  void SetUp() override {
    game.setEnvironment("ORVIK_ANNOUNCE_LOG", announce_file);
    game.setEnvironment("SPEECHD_ADDRESS", "unix_socket:" + dir.file("no-speech.sock"));
    ASSERT_TRUE(game.startAtTitle());
    ASSERT_TRUE(heardWithin(std::string("interrupt ") + texts::spoken::TITLE));
    ASSERT_TRUE(game.type("p") && heardWithin(std::string("interrupt ") + texts::spoken::GUIDE_MOVES));
    ASSERT_TRUE(game.type("c") && heardWithin(std::string("interrupt ") + texts::spoken::GUIDE_KEYS));
    ASSERT_TRUE(game.type("p") && heardWithin("queue Battle 1 begins"));
  }

  std::vector<std::string> announced() const { return announcedIn(announce_file); }

  bool heardWithin(const std::string& line, double seconds = 10) const {
    return within(seconds, [&] {
      std::vector<std::string> heard = announced();
      return std::count(heard.begin(), heard.end(), line) > 0;
    });
  }

  std::vector<std::string> gameLines() const { return ovtest::storyLines(game.messages()); }

  /// The pane's last row, where the latest announcement shows: the grid has 24 rows, the pane 30.
  std::string lastRow() const {
    std::vector<std::string> rows = game.screen();
    return rows.size() == 30 ? rows.back() : "";
  }

  /// Presses a key and waits until the focus says a battle's button; returns its label, and
  /// checks that the terminal's last row says it.
  std::string keyHeard(const std::string& key) {
    size_t heard = announced().size();
    std::string label;
    if (!game.key(key) ||
        !within(TURN_SECONDS, [&] { return !(label = focusSaid(announced(), heard)).empty(); }))
      return "";
    EXPECT_TRUE(within(5, [&] { return startsWith(lastRow(), label); }))
        << label << " is not on the last row";
    return label;
  }

  enum class Turn { NOT_PLAYED, ANSWERED, FOE_FELL };

  /// Chooses the move (1 to 4), then End Turn, by keys, and waits until the turn is played: the
  /// foe answered, or fell and the next came.
  Turn playTurn(int move) {
    Progress before = progress();
    Progress now;
    if (!focus.moveTo(MOVE_LABELS[move - 1]) || !game.key("Enter") || !focus.moveTo("End Turn") ||
        !game.key("Enter") || !within(TURN_SECONDS, [&] {
          now = progress();
          return now.answers > before.answers || now.spawns > before.spawns;
        }))
      return Turn::NOT_PLAYED;
    return now.spawns > before.spawns ? Turn::FOE_FELL : Turn::ANSWERED;
  }

  /// How far the log says the campaign went: the foes' answers, and the foes that came, the
  /// knight the first.
  struct Progress {
    size_t answers = 0;
    size_t spawns = 0;
  };

  Progress progress() const {
    Progress counted;
    for (const std::string& line : gameLines()) {
      counted.answers += line == "Phase | end turn.";
      counted.spawns += startsWith(line, "Phase | ") && line.find(" enemy spawn.") != std::string::npos;
    }
    return counted;
  }

  /// Whether a row of the pane shows `text` as a whole number's end: "HP: 7" is not in "HP: 70".
  bool shown(const std::string& text) const {
    for (const std::string& row : game.screen())
      for (size_t at = row.find(text); at != std::string::npos; at = row.find(text, at + 1))
        if (at + text.size() == row.size() ||
            !std::isdigit(static_cast<unsigned char>(row[at + text.size()])))
          return true;
    return false;
  }

  /// Waits until hit points have been said since announcement `from`, and the last said for the
  /// princess and for `enemy` are what the grid shows.
  void expectHitPointsShownAsAnnounced(const std::string& enemy, size_t from) {
    std::string princess_hp;
    std::string enemy_hp;
    bool agree = within(10, [&] {
      std::vector<std::string> heard = announced();
      princess_hp = lastQueued(heard, PRINCESS_HP);
      enemy_hp = lastQueued(heard, enemy + " HP: ");
      bool said =
          std::any_of(heard.begin() + static_cast<long>(std::min(from, heard.size())), heard.end(),
                      [](const std::string& line) { return line.find(" HP: ") != std::string::npos; });
      return said && shown(princess_hp) && shown(enemy_hp);
    });
    EXPECT_TRUE(agree) << "said " << princess_hp << " and " << enemy_hp << ", shown otherwise";
  }

  bool backToTheTitle() {
    return within(TURN_SECONDS,
                  [&] { return announced().back() == std::string("queue ") + texts::spoken::TITLE; }) &&
           game.waitForScreen("[P] play");
  }

  ovtest::TempDir dir;
  std::string announce_file = dir.file("announced.txt");
  ovtest::TerminalGame game;
  BattleFocus focus{"Tab", "BTab", [this](const std::string& key) { return keyHeard(key); }};
};

TEST_F(TerminalKeyboardCampaignTest, WonWithKeysAloneWhileEveryBattleIsAnnounced) {
  for (int move : WINNING_MOVES) {
    size_t battle = progress().spawns - 1;
    SCOPED_TRACE("battle " + std::to_string(battle + 1) + ", move " + std::to_string(move));
    size_t from = announced().size();
    Turn turn = playTurn(move);
    ASSERT_NE(turn, Turn::NOT_PLAYED);
    if (turn == Turn::ANSWERED) {
      expectHitPointsShownAsAnnounced(ENEMY_CAPTIONS[battle], from);
    } else if (battle < static_cast<size_t>(LAST_BATTLE)) {
      std::string next = std::string(ENEMY_CAPTIONS[battle + 1]) + " HP: ";
      EXPECT_TRUE(within(TURN_SECONDS, [&] { return !lastQueued(announced(), next).empty(); }))
          << "the next foe's hit points are said";
    }
  }
  ASSERT_TRUE(heardWithin("interrupt Victory", TURN_SECONDS));
  EXPECT_TRUE(within(5, [&] { return startsWith(lastRow(), "Victory"); })) << lastRow();
  ASSERT_TRUE(backToTheTitle());
  expectWonCampaignHeard(announced(), gameLines());
  ASSERT_TRUE(game.type("q"));
  EXPECT_EQ(game.exitCode(10), 0);
}

TEST_F(TerminalKeyboardCampaignTest, LostWithKeysAloneAndTheDefeatIsAnnounced) {
  int turns = 0;
  // Honorless alone, a blow for 5, cannot fell the knight in time.
  while (!heardWithin("interrupt Defeat", 0) && turns < 60) {
    size_t from = announced().size();
    ASSERT_EQ(playTurn(3), Turn::ANSWERED);
    turns++;
    if (!heardWithin("interrupt Defeat", 0))  // the closing screen covers the grid
      expectHitPointsShownAsAnnounced(texts::knight::CAPTION, from);
  }
  ASSERT_TRUE(heardWithin("interrupt Defeat", TURN_SECONDS)) << "still standing after " << turns << " turns";
  ASSERT_TRUE(backToTheTitle());
  expectLostCampaignHeard(announced(), gameLines(), 3, turns);
  ASSERT_TRUE(game.type("q"));
  EXPECT_EQ(game.exitCode(10), 0);
}

}  // namespace

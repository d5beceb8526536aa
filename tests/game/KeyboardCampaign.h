#ifndef OV_TEST_KEYBOARD_CAMPAIGN_H
#define OV_TEST_KEYBOARD_CAMPAIGN_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Texts.h"
#include "support/LogFile.h"

/// Sevra's campaigns as a blind player plays them, in any front end: keys alone, the focus
/// followed by ear, and what the game must have announced (ORVIK_ANNOUNCE_LOG) checked against
/// what its log says happened.
namespace ovtest::keyboard {

/// A campaign won in 17 turns, each a move from 1 (Caliburn) to 4 (Holy Light).
inline const std::vector<int> WINNING_MOVES = {3, 1, 1, 2, 3, 4, 1, 1, 3, 1, 3, 1, 1, 4, 1, 1, 1};

inline const char* const MOVE_LABELS[] = {"Caliburn", "Gilded Shield", "Honorless", "Holy Light"};

/// The battle's buttons in reading order, as the focus goes through them.
inline const std::vector<std::string> BATTLE_ORDER = {"Caliburn", "Gilded Shield", "End Turn", "Honorless",
                                                      "Holy Light"};

inline const char* const ENEMY_CAPTIONS[] = {texts::knight::CAPTION, texts::confidant::CAPTION,
                                             texts::father::CAPTION, texts::sister::CAPTION,
                                             texts::regent::CAPTION};

inline const std::string PRINCESS_HP = "Princess Sevra HP: ";

inline bool startsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

/// Every announcement of an ORVIK_ANNOUNCE_LOG file, "MODE TEXT", without its step.
inline std::vector<std::string> announcedIn(const std::string& file) {
  std::vector<std::string> lines;
  for (const std::string& line : fileLines(file))
    lines.push_back(line.substr(line.find(' ') + 1));
  return lines;
}

/// The label of a battle's button that the focus announced at line `from` or later; "" if none.
inline std::string focusSaid(const std::vector<std::string>& heard, size_t from) {
  const std::string interrupt = "interrupt ";
  for (size_t i = from; i < heard.size(); i++)
    if (startsWith(heard[i], interrupt) &&
        std::count(BATTLE_ORDER.begin(), BATTLE_ORDER.end(), heard[i].substr(interrupt.size())))
      return heard[i].substr(interrupt.size());
  return "";
}

/// The last queued announcement that starts with `start`, without its mode; "" if none.
inline std::string lastQueued(const std::vector<std::string>& heard, const std::string& start) {
  auto last = std::find_if(heard.rbegin(), heard.rend(),
                           [&](const std::string& line) { return startsWith(line, "queue " + start); });
  return last == heard.rend() ? "" : last->substr(std::string("queue ").size());
}

/// The focus among the battle's buttons, moved as a player who knows their order moves it: Tab
/// or Shift-Tab, whichever is shorter, listening after each key for the label it says.
class BattleFocus {
 public:
  /// `key_heard` presses the key named and returns the label the focus then said, "" if none.
  BattleFocus(std::string next_key, std::string previous_key,
              std::function<std::string(const std::string&)> key_heard)
      : next(std::move(next_key)), previous(std::move(previous_key)), keyHeard(std::move(key_heard)) {}

  /// False, with a failure, when a key moves the focus anywhere but to the next button its way.
  bool moveTo(const std::string& label) {
    const long count = static_cast<long>(BATTLE_ORDER.size());
    auto here = std::find(BATTLE_ORDER.begin(), BATTLE_ORDER.end(), focused);
    auto there = std::find(BATTLE_ORDER.begin(), BATTLE_ORDER.end(), label);
    bool backwards =
        here != BATTLE_ORDER.end() && (here - there + count) % count < (there - here + count) % count;
    for (long keys = 0; keys <= count && focused != label; keys++) {
      long at = std::find(BATTLE_ORDER.begin(), BATTLE_ORDER.end(), focused) - BATTLE_ORDER.begin();
      const std::string& expected =
          at == count ? BATTLE_ORDER.front() : BATTLE_ORDER[(at + (backwards ? count - 1 : 1)) % count];
      focused = keyHeard(backwards ? previous : next);
      if (focused != expected) {
        ADD_FAILURE() << (backwards ? previous : next) << " moved the focus to '" << focused << "', not to "
                      << expected;
        return false;
      }
    }
    return focused == label;
  }

  const std::string& label() const { return focused; }

 private:
  std::string next;
  std::string previous;
  std::function<std::string(const std::string&)> keyHeard;
  std::string focused;
};

/// The moves the log says the princess played, in order.
inline std::vector<int> movesPlayed(const std::vector<std::string>& game_lines) {
  std::vector<int> moves;
  const std::string selected = "Princess | moveset ";
  for (const std::string& line : game_lines)
    if (startsWith(line, selected))
      moves.push_back(std::atoi(line.c_str() + selected.size()));
  return moves;
}

/// "Sevra's move" lines in the log for a move: one for each time End Turn played it.
inline std::string turnLine(int move) {
  return "Phase | " + std::to_string(move) + ", Sevra's move after loosing.";
}

/// A won campaign's announcements against its log: the title first and last; each battle begun
/// after the last foe fell (its hit points said as 0), as the log has the foes spawn; the lines
/// before the regent after her battle's beginning; each "New Battle!!!"; the victory.
inline void expectWonCampaignHeard(const std::vector<std::string>& heard,
                                   const std::vector<std::string>& game_lines) {
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), std::string("interrupt ") + texts::spoken::TITLE);
  EXPECT_EQ(heard.back(), std::string("queue ") + texts::spoken::TITLE)
      << "the title comes back, and says so";
  std::vector<std::string> beginnings;
  size_t regent_lines = 0;
  for (size_t i = 0; i < heard.size(); i++) {
    if (startsWith(heard[i], "queue Battle ")) {
      size_t battle = beginnings.size();
      beginnings.push_back(heard[i]);
      if (battle > 0) {
        auto fell = std::find(heard.begin(), heard.begin() + static_cast<long>(i),
                              "queue " + std::string(ENEMY_CAPTIONS[battle - 1]) + " HP: 0");
        EXPECT_NE(fell, heard.begin() + static_cast<long>(i)) << heard[i];
      }
    }
    if (beginnings.size() == 5 && regent_lines < 4 &&
        heard[i] == std::string("queue ") + texts::phase::BEFORE_THE_REGENT[regent_lines])
      regent_lines++;
  }
  std::vector<std::string> spawned;
  for (const std::string& line : game_lines)
    if (startsWith(line, "Phase | ") && line.find("enemy spawn.") != std::string::npos &&
        line != "Phase | 5 enemy spawn.")
      spawned.push_back("queue Battle " + std::to_string(std::atoi(line.c_str() + 8) + 1) + " begins");
  EXPECT_EQ(beginnings, spawned);
  EXPECT_EQ(beginnings.size(), 5u);
  EXPECT_EQ(regent_lines, 4u);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "queue New Battle!!!"), 4)
      << "after each of the first four foes";
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "interrupt Victory"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "interrupt Defeat"), 0);
  EXPECT_EQ(movesPlayed(game_lines), WINNING_MOVES);
  EXPECT_GE(std::count(heard.begin(), heard.end(), "interrupt End Turn"),
            static_cast<long>(WINNING_MOVES.size()));
}

/// A campaign lost to the knight in `turns` turns of `move`: her hit points said falling to 0,
/// the defeat, no second battle, and the title again.
inline void expectLostCampaignHeard(const std::vector<std::string>& heard,
                                    const std::vector<std::string>& game_lines, int move, int turns) {
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "interrupt Defeat"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "interrupt Victory"), 0);
  EXPECT_EQ(lastQueued(heard, PRINCESS_HP), PRINCESS_HP + "0");
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "queue Battle 1 begins"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "queue Battle 2 begins"), 0);
  EXPECT_EQ(std::count(game_lines.begin(), game_lines.end(), "Phase | 1 enemy spawn."), 0);
  EXPECT_EQ(std::count(game_lines.begin(), game_lines.end(), "Phase | end turn."), turns)
      << "the knight's answer fells her";
  EXPECT_EQ(movesPlayed(game_lines), std::vector<int>(static_cast<size_t>(turns), move));
  EXPECT_EQ(heard.back(), std::string("queue ") + texts::spoken::TITLE);
}

}  // namespace ovtest::keyboard

#endif

// labels: window input e2e
#include <gtest/gtest.h>
#include <cstdlib>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <orvik/display/DisplayManager.h>
#include <orvik/world/WorldManager.h>

#include "GameFixture.h"
#include "GameStart.h"
#include "Princess.h"
#include "Texts.h"
#include "support/LogFile.h"
#include "support/XInput.h"

namespace {

const char* const MOVE_LABELS[] = {"Caliburn", "Gilded Shield", "Honorless", "Holy Light"};
const std::string PRINCESS_HP = "queue Princess Sevra HP: ";
const char* const ENEMY_CAPTIONS[] = {texts::knight::CAPTION, texts::confidant::CAPTION, texts::father::CAPTION,
                                      texts::sister::CAPTION, texts::regent::CAPTION};

/// The battle's buttons in reading order, as the focus goes through them.
const char* const BATTLE_ORDER[] = {"Caliburn", "Gilded Shield", "End Turn", "Honorless", "Holy Light"};

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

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

  /// Every announcement so far, "MODE TEXT", without its step.
  std::vector<std::string> announced() const {
    std::vector<std::string> lines;
    for (const std::string& line : ovtest::fileLines(announce_file))
      lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
  }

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

  /// Presses a key and runs frames until something more has been announced.
  bool keyHeard(const std::string& keysym) {
    size_t heard = announced().size();
    return key(keysym, [&] { return announced().size() > heard; });
  }

  /// Moves the focus to `label`, as a player who knows the order of the buttons does: Tab or
  /// Shift-Tab, whichever is shorter, listening until the label is announced; then presses
  /// Enter and runs frames until `pressed` holds.
  bool choose(const std::string& label, const std::function<bool()>& pressed) {
    std::string move = "Tab";
    auto here = std::find(std::begin(BATTLE_ORDER), std::end(BATTLE_ORDER), focused);
    auto there = std::find(std::begin(BATTLE_ORDER), std::end(BATTLE_ORDER), label);
    const long count = std::end(BATTLE_ORDER) - std::begin(BATTLE_ORDER);
    if (here != std::end(BATTLE_ORDER) && (here - there + count) % count < (there - here + count) % count)
      move = "shift+Tab";
    for (int keys = 0; keys < count + 1 && focused != label; keys++) {
      if (!keyHeard(move))
        return false;
      if (startsWith(announced().back(), "interrupt "))
        focused = announced().back().substr(std::string("interrupt ").size());
    }
    return focused == label && key("Return", pressed);
  }

  bool enterBattleByKeys() {
    auto page = [&](const std::string& page_line) { return [&, page_line] { return log.contains(page_line); }; };
    return key("p", page("Information | exp1.")) && key("c", page("Information | exp2.")) &&
           key("p", page("Phase | phase Start Sevra's Battles created."));
  }

  /// Chooses the move (1 to 4), then End Turn, by keys.
  bool playTurn(int move) {
    Princess* p_princess = phase()->getPrincess();
    int turns = log.count("Phase | " + std::to_string(move) + ", Sevra's move after loosing.");
    return choose(MOVE_LABELS[move - 1], [=] { return p_princess->selectedMove == move; }) &&
           choose("End Turn", [=] {
             return log.count("Phase | " + std::to_string(move) + ", Sevra's move after loosing.") > turns;
           });
  }

  /// The last announced hit points of the princess, and of whoever else, as "CAPTION HP: N".
  void expectHitPointsAnnounced(const Princess& princess, const Character* p_enemy, const std::string& enemy) {
    step();
    std::optional<std::string> last_princess;
    std::optional<std::string> last_enemy;
    for (const std::string& line : announced()) {
      if (startsWith(line, PRINCESS_HP))
        last_princess = line;
      else if (startsWith(line, "queue " + enemy + " HP: "))
        last_enemy = line;
    }
    EXPECT_EQ(last_princess, PRINCESS_HP + std::to_string(princess.hitPoints));
    if (p_enemy) {
      EXPECT_EQ(last_enemy, "queue " + enemy + " HP: " + std::to_string(p_enemy->hitPoints));
    }
  }

  /// The moves the log says the princess played, in order: a press of a button by the focus
  /// runs the game's own code, as a click does.
  std::vector<int> movesPlayed() const {
    std::vector<int> moves;
    const std::string selected = "Princess | moveset ";
    for (const std::string& line : gameLines())
      if (startsWith(line, selected))
        moves.push_back(std::atoi(line.c_str() + selected.size()));
    return moves;
  }

  /// Frames until the closing screen has gone and the title is back.
  bool backToTheTitle() {
    return ovtest::pumpUntil(takeInput, [] { return objectsOfType("GameOver").empty(); }, 30);
  }

  std::string announce_file = dir.file("announced.txt");
  std::string focused;  // the label last announced by the focus
  std::optional<ovtest::XInput> x;
};

TEST_F(KeyboardCampaignTest, WonWithKeysAloneWhileEveryBattleIsAnnounced) {
  const int winning_moves[] = {3, 1, 1, 2, 3, 4, 1, 1, 3, 1, 3, 1, 1, 4, 1, 1, 1};
  ASSERT_TRUE(enterBattleByKeys());
  Phase* p_phase = phase();
  ASSERT_NE(p_phase, nullptr);
  Princess* p_princess = p_phase->getPrincess();
  for (int move : winning_moves) {
    int battle = p_phase->getBattleIndex();
    SCOPED_TRACE("battle " + std::to_string(battle) + ", move " + std::to_string(move));
    ASSERT_TRUE(playTurn(move));
    if (battle == p_phase->getBattleIndex() && battle <= LAST_BATTLE)
      expectHitPointsAnnounced(*p_princess, p_phase->getEnemy(), ENEMY_CAPTIONS[battle]);
  }
  EXPECT_TRUE(p_princess->victorious);
  EXPECT_EQ(movesPlayed(), std::vector<int>(std::begin(winning_moves), std::end(winning_moves)));
  ASSERT_TRUE(backToTheTitle());

  std::vector<std::string> heard = announced();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0], std::string("interrupt ") + texts::spoken::TITLE);
  // Each battle begins after the last foe fell (its hit points announced as 0), as the log has
  // the foes spawn; the lines before the regent follow her fifth battle's beginning.
  std::vector<std::string> beginnings;
  size_t regent_lines = 0;
  for (size_t i = 0; i < heard.size(); i++) {
    if (startsWith(heard[i], "queue Battle ")) {
      int battle = static_cast<int>(beginnings.size());
      beginnings.push_back(heard[i]);
      if (battle > 0) {
        EXPECT_NE(std::find(heard.begin(), heard.begin() + static_cast<long>(i),
                            "queue " + std::string(ENEMY_CAPTIONS[battle - 1]) + " HP: 0"),
                  heard.begin() + static_cast<long>(i))
            << heard[i];
      }
    }
    if (beginnings.size() == 5 && regent_lines < 4 &&
        heard[i] == std::string("queue ") + texts::phase::BEFORE_THE_REGENT[regent_lines])
      regent_lines++;
  }
  std::vector<std::string> spawned;
  for (const std::string& line : gameLines())
    if (startsWith(line, "Phase | ") && line.find("enemy spawn.") != std::string::npos &&
        line != "Phase | 5 enemy spawn.")
      spawned.push_back("queue Battle " + std::to_string(std::atoi(line.c_str() + 8) + 1) + " begins");
  EXPECT_EQ(beginnings, spawned);
  EXPECT_EQ(beginnings.size(), 5u);
  EXPECT_EQ(regent_lines, 4u);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "queue New Battle!!!"), 4) << "after each of the first four foes";
  auto victory = std::find(heard.begin(), heard.end(), "interrupt Victory");
  ASSERT_NE(victory, heard.end());
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "interrupt Defeat"), 0);
  EXPECT_EQ(heard.back(), std::string("queue ") + texts::spoken::TITLE) << "the title comes back, and says so";
  EXPECT_GE(std::count(heard.begin(), heard.end(), "interrupt End Turn"), 17);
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
  EXPECT_EQ(movesPlayed(), std::vector<int>(static_cast<size_t>(turns), 3));
  std::vector<std::string> heard = announced();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "interrupt Defeat"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "interrupt Victory"), 0);
  auto last_princess_hp = std::find_if(heard.rbegin(), heard.rend(),
                                       [](const std::string& line) { return startsWith(line, PRINCESS_HP); });
  ASSERT_NE(last_princess_hp, heard.rend());
  EXPECT_EQ(*last_princess_hp, PRINCESS_HP + "0");
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "queue Battle 1 begins"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "queue Battle 2 begins"), 0);
  EXPECT_EQ(log.count("Phase | 1 enemy spawn."), 0);
  EXPECT_EQ(log.count("Phase | end turn."), turns) << "the knight's answer fells her";
  ASSERT_TRUE(backToTheTitle());
  EXPECT_EQ(announced().back(), std::string("queue ") + texts::spoken::TITLE);
}

}  // namespace

// labels: window input e2e long
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProgram.h"

namespace {

using ovtest::GameProgram;
using Clock = std::chrono::steady_clock;

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

const char PAGE_1[] = "Information | exp1.";
const char PAGE_2[] = "Information | exp2.";
const char CAMPAIGN_STARTED[] = "Phase | phase Start Sevra's Battles created.";
const char TURN_ENDED[] = "Phase | end turn.";
const char LAST_ENEMY_BEATEN[] = "Phase | 5 enemy spawn.";
const char TITLE_READY[] = "RM::loadSprite(): Sprite 'exp2' loaded.";

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool turnStarted(const std::string& message) {
  return message.rfind("Phase | ", 0) == 0 && endsWith(message, ", Sevra's move after loosing.");
}

/// "Phase | N enemy spawn." with N from 1: the enemy of battle N - 1 has fallen.
bool enemyBeaten(const std::string& message) {
  return message.rfind("Phase | ", 0) == 0 && endsWith(message, " enemy spawn.") &&
         message != "Phase | 0 enemy spawn.";
}

bool turnOver(const std::string& message) { return message == TURN_ENDED || enemyBeaten(message); }

/// The game's own lines ("Name | text"): while a turn is played one comes at least every few
/// seconds.
bool storyLine(const std::string& message) { return message.find(" | ") != std::string::npos; }

enum Move { CALIBURN, GILDED_SHIELD, HONORLESS, HOLY_LIGHT };

/// The middles of the move buttons' labels, in the order of the moves, and of End Turn's.
const float MOVE_CELLS[][2] = {{8, 2.9f}, {24, 2.9f}, {8, 5.3f}, {24, 5.3f}};
const float END_TURN_CELL[] = {40, 4.1f};

/// Below this row the battle has no buttons.
const float BELOW_THE_BUTTONS = 6;

/// Moves that beat each enemy in turn, played round and round: the confidant and the father
/// give up before the shield and the holy light, and against the regent the holy light comes
/// back every third turn.
const std::vector<Move> WINNING_MOVES[] = {
    {HONORLESS, CALIBURN},
    {GILDED_SHIELD, CALIBURN},
    {HOLY_LIGHT, CALIBURN},
    {CALIBURN},
    {CALIBURN, HOLY_LIGHT, CALIBURN},
};

/// Keys that do nothing in a battle or on the title's screens: letters but c, p (which lead
/// from the title into a battle) and q (which quits there), digits, space, arrows, Escape and
/// the function keys but F10, which pauses.
std::vector<std::string> idleKeys() {
  std::vector<std::string> keys = {"space", "Left", "Right", "Up", "Down", "Escape"};
  for (char letter = 'a'; letter <= 'z'; letter++)
    if (letter != 'c' && letter != 'p' && letter != 'q')
      keys.push_back(std::string(1, letter));
  for (char digit = '0'; digit <= '9'; digit++)
    keys.push_back(std::string(1, digit));
  for (int number = 1; number <= 12; number++)
    if (number != 10)
      keys.push_back("F" + std::to_string(number));
  return keys;
}

/// A restless player of the real program: campaigns from the title into the battles and back,
/// either with moves that win or with random clicks and keys, and in between random clicks,
/// keys and pauses. It follows the game through its log.
class Player {
 public:
  enum class Outcome { VICTORY, DEFEAT, UNFINISHED };

  Player(GameProgram& game, unsigned seed) : game(game), random(seed), keys(idleKeys()) {}

  /// From the title (or its first information page) into a battle; false when a screen did
  /// not come.
  bool enterBattle() {
    if (!backOnTheTitle() && !advance("p", PAGE_1))
      return false;
    noise(0, true);
    if (!advance("c", PAGE_2))
      return false;
    noise(0, true);
    campaign_start = game.messages().size();
    first_pages = count(PAGE_1);
    return advance("p", CAMPAIGN_STARTED);
  }

  /// The winning moves, with clicks clear of the buttons and keys between the turns, and now
  /// and then a turn clicked under F10.
  Outcome playToWin() {
    bool idle = true;
    for (const std::vector<Move>& moves : WINNING_MOVES) {
      for (size_t turn = 0;; turn++) {
        if (turn == 20)
          return Outcome::UNFINISHED;
        noise(BELOW_THE_BUTTONS, false);
        int beaten = count(enemyBeaten);
        int over = count(turnOver);
        record(playTurn(moves[turn % moves.size()], idle && chance(0.3)));
        if (!waitUntil([&] { return count(turnOver) > over; }, 180))
          return Outcome::UNFINISHED;
        idle = count(enemyBeaten) == beaten;
        if (!idle)
          break;
      }
    }
    for (int attempt = 0; attempt < 60; attempt++)
      if (titleAnswers())
        return outcome();
    return Outcome::UNFINISHED;
  }

  /// Random moves, End Turn and clicks anywhere, keys and pauses, until the princess has
  /// fallen (or won) and the title has come back, which an End Turn that plays no turn
  /// suggests.
  Outcome playAtRandom() {
    std::discrete_distribution<int> action({3, 3, 2, 3, 1});
    std::uniform_int_distribution<size_t> move(0, 3);
    bool idle = true;
    int unanswered = 0;
    for (int step = 0; step < 5000 && unanswered < 30; step++) {
      switch (action(random)) {
        case 0:
          noise(0, false);
          break;
        case 1:
          click(MOVE_CELLS[move(random)]);
          break;
        case 2: {
          int started = count(turnStarted);
          int over = count(turnOver);
          PauseCheck check = PauseCheck::NONE;
          if (idle && chance(0.3))
            check = playTurn(move(random), true);
          else
            click(END_TURN_CELL);
          awaitTurn(over);
          if (count(turnStarted) == started) {
            if (titleAnswers())
              return outcome();
            unanswered++;
            break;
          }
          unanswered = 0;
          record(check);
          idle = lastTurnOver() == TURN_ENDED;
          break;
        }
        case 3:
          pressKey(randomKey());
          break;
        default:
          pauseAndResume();
          break;
      }
      pause(std::uniform_real_distribution<double>(0.05, 0.3)(random));
    }
    return Outcome::UNFINISHED;
  }

  int clicks() const { return clicks_sent; }
  int keyPresses() const { return keys_sent; }
  int pausesChecked() const { return pauses_checked; }
  int pausesHeld() const { return pauses_held; }
  int turnsOfCampaign() const { return countFrom(campaign_start, turnStarted); }

 private:
  /// Whether F10 held the game while a turn was clicked.
  enum class PauseCheck { NONE, HELD, LET_GO };

  /// The log's messages from the `first`-th on that satisfy `is`.
  int countFrom(size_t first, const std::function<bool(const std::string&)>& is) const {
    const std::vector<std::string>& messages = game.messages();
    auto begin = messages.begin() + static_cast<long>(std::min(first, messages.size()));
    return static_cast<int>(std::count_if(begin, messages.end(), is));
  }

  int count(const std::function<bool(const std::string&)>& is) const { return countFrom(0, is); }

  int count(const std::string& message) const { return game.count(message); }

  bool chance(double probability) { return std::bernoulli_distribution(probability)(random); }

  const std::string& randomKey() {
    return keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(random)];
  }

  void click(const float cell[2], int button = 1) {
    EXPECT_TRUE(game.clickCell(cell[0], cell[1], button));
    clicks_sent++;
  }

  void pressKey(const std::string& key) {
    EXPECT_TRUE(game.key(key)) << key;
    keys_sent++;
  }

  /// F10, then another key a little later; the game is held in between.
  void pauseAndResume() {
    pressKey("F10");
    pause(0.3);
    pressKey(randomKey());
    pause(0.3);
  }

  /// Up to four clicks with any mouse button on cells from `top_row` down, and keys; with
  /// `pauses`, an F10 and another key among them.
  void noise(float top_row, bool pauses) {
    std::uniform_real_distribution<float> column(0, 80);
    std::uniform_real_distribution<float> row(std::max(top_row, 0.0f), 24);
    std::uniform_int_distribution<int> button(1, 3);
    int actions = std::uniform_int_distribution<int>(0, 4)(random);
    for (int i = 0; i < actions; i++) {
      if (pauses && chance(0.2)) {
        pauseAndResume();
      } else if (chance(0.5)) {
        const float cell[] = {column(random), row(random)};
        click(cell, button(random));
      } else {
        pressKey(randomKey());
      }
    }
  }

  /// Waits until `done` holds, at most `seconds`.
  bool waitUntil(const std::function<bool()>& done, double seconds) const {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
      if (done())
        return true;
      pause(0.2);
    }
    return false;
  }

  /// Waits until more than `over` turns have ended or the game has said nothing for 8 seconds.
  void awaitTurn(int over) {
    int said = count(storyLine);
    auto last_said = Clock::now();
    waitUntil(
        [&] {
          if (count(storyLine) != said) {
            said = count(storyLine);
            last_said = Clock::now();
          }
          return count(turnOver) > over || Clock::now() - last_said > std::chrono::seconds(8);
        },
        300);
  }

  std::string lastTurnOver() const {
    const std::vector<std::string>& messages = game.messages();
    auto last = std::find_if(messages.rbegin(), messages.rend(), turnOver);
    return last == messages.rend() ? "" : *last;
  }

  /// Clicks `move` and End Turn. With `check_pause` it does so under F10 first: the pause
  /// should swallow both clicks, and once another key has ended it they are made again.
  PauseCheck playTurn(size_t move, bool check_pause) {
    if (check_pause) {
      int started = count(turnStarted);
      pressKey("F10");
      pause(0.3);
      click(MOVE_CELLS[move]);
      click(END_TURN_CELL);
      pause(1.5);
      bool held = count(turnStarted) == started;
      pressKey(randomKey());
      pause(0.5);
      if (!held)
        return PauseCheck::LET_GO;  // the turn is under way
    }
    click(MOVE_CELLS[move]);
    click(END_TURN_CELL);
    return check_pause ? PauseCheck::HELD : PauseCheck::NONE;
  }

  void record(PauseCheck check) {
    pauses_checked += check != PauseCheck::NONE;
    pauses_held += check == PauseCheck::HELD;
  }

  /// Whether the title has answered p since the campaign began.
  bool backOnTheTitle() const { return count(PAGE_1) > first_pages; }

  /// Presses `key` until `line` has been logged once more, at most six times ten seconds.
  bool advance(const std::string& key, const std::string& line) {
    int before = count(line);
    for (int attempt = 0; attempt < 6; attempt++) {
      pressKey(key);
      if (waitUntil([&] { return count(line) > before; }, 10))
        return true;
    }
    return false;
  }

  /// After a few random clicks and keys, p, to which only the title answers (with its first
  /// information page); whether it has within 5 seconds.
  bool titleAnswers() {
    noise(0, false);
    pressKey("p");
    return waitUntil([this] { return backOnTheTitle(); }, 5);
  }

  Outcome outcome() const {
    return countFrom(campaign_start, [](const std::string& m) { return m == LAST_ENEMY_BEATEN; }) > 0
               ? Outcome::VICTORY
               : Outcome::DEFEAT;
  }

  GameProgram& game;
  std::mt19937 random;
  const std::vector<std::string> keys;
  size_t campaign_start = 0;  // the log's length when the campaign began
  int first_pages = 0;        // the first information page's lines by then
  int clicks_sent = 0;
  int keys_sent = 0;
  int pauses_checked = 0;
  int pauses_held = 0;
};

double minutesToPlay() {
  const char* minutes = std::getenv("ORVIK_LONG_MINUTES");
  return minutes ? std::atof(minutes) : 20;
}

unsigned seedToUse() {
  const char* seed = std::getenv("ORVIK_LONG_SEED");
  return seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : std::random_device()();
}

const char* outcomeName(Player::Outcome outcome) {
  return outcome == Player::Outcome::VICTORY ? "victory" : "defeat";
}

// The real program in its window, played for ORVIK_LONG_MINUTES (20 by default) by real X
// clicks and keys: every other campaign with moves that win, the others at random. Every
// campaign ends on the title, F10 holds the game until the first closing screen removes the
// pause, the process keeps its size, and closing the window ends it cleanly. ORVIK_LONG_SEED repeats a run's
// input.
TEST(LongPlayTest, CampaignsWonAndLostInTheRealWindow) {
  const double minutes = minutesToPlay();
  const unsigned seed = seedToUse();
  std::cout << "seed " << seed << ", " << minutes << " minutes" << std::endl;
  RecordProperty("seed", std::to_string(seed));

  GameProgram game;
  ASSERT_TRUE(game.start());
  pause(1);
  ASSERT_TRUE(game.key("space"));  // ends the splash
  ASSERT_TRUE(game.waitFor(TITLE_READY));
  pause(1);

  Player player(game, seed);
  auto started = Clock::now();
  auto deadline = started + std::chrono::duration<double>(minutes * 60);
  int victories = 0;
  int defeats = 0;
  std::vector<long> resident;
  bool first_campaign_let_a_turn_go = false;
  for (int campaign = 0; Clock::now() < deadline; campaign++) {
    SCOPED_TRACE("campaign " + std::to_string(campaign));
    bool to_win = campaign % 2 == 0;
    int checked = player.pausesChecked();
    int held = player.pausesHeld();
    ASSERT_TRUE(player.enterBattle());
    Player::Outcome outcome = to_win ? player.playToWin() : player.playAtRandom();
    ASSERT_NE(outcome, Player::Outcome::UNFINISHED) << "the title did not come back";
    if (to_win) {
      EXPECT_EQ(outcome, Player::Outcome::VICTORY);
    }
    (outcome == Player::Outcome::VICTORY ? victories : defeats)++;
    checked = player.pausesChecked() - checked;
    held = player.pausesHeld() - held;
    // The first closing screen deletes the pause object with the rest of the battle, so F10
    // holds turns in the first campaign only; afterwards a turn that is slow to start under
    // F10 says nothing either way.
    if (campaign == 0)
      first_campaign_let_a_turn_go = held != checked;
    pause(1);
    resident.push_back(game.residentKilobytes());
    std::cout << "campaign " << campaign << " (" << (to_win ? "winning moves" : "random")
              << "): " << outcomeName(outcome) << " in " << player.turnsOfCampaign() << " turns, F10 held "
              << held << " of " << checked << ", at minute " << std::fixed << std::setprecision(1)
              << std::chrono::duration<double>(Clock::now() - started).count() / 60 << ", VmRSS "
              << resident.back() << " kB" << std::endl;
  }
  std::cout << victories << " victories, " << defeats << " defeats, " << player.clicks() << " clicks, "
            << player.keyPresses() << " keys" << std::endl;

  ASSERT_TRUE(game.requestClose());
  EXPECT_EQ(game.exitCode(30), 0);
  const std::vector<std::string>& messages = game.messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[messages.size() - 2], "****************************************************");
  EXPECT_EQ(messages.back(), "** Game engine stopped **");
  for (const std::string& message : messages)
    EXPECT_EQ(message.find("Error"), std::string::npos) << message;

  EXPECT_FALSE(first_campaign_let_a_turn_go) << "a turn clicked under F10 was played in the first campaign";
  ASSERT_FALSE(resident.empty());
  EXPECT_LE(std::abs(resident.back() - resident.front()), 2048)
      << "VmRSS after the first campaign " << resident.front() << " kB, after the last " << resident.back();
  if (minutes >= 20) {
    EXPECT_GE(victories, 2);
    EXPECT_GE(defeats, 2);
  }
}

}  // namespace

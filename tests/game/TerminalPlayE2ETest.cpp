// labels: e2e terminal
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/LogFile.h"
#include "support/TerminalGame.h"

namespace {

using ovtest::TerminalGame;

bool anyRowHolds(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row.find(text) != std::string::npos)
      return true;
  return false;
}

/// The game's story lines in the log, from the first, are `expected`.
void expectStoryBegins(const TerminalGame& game, const std::vector<std::string>& expected) {
  std::vector<std::string> story = ovtest::storyLines(game.messages());
  // The length is asserted first because the range built next would run past the end of a shorter
  // story.
  ASSERT_GE(story.size(), expected.size());
  // Only the beginning is compared: the game is still running and may have logged more.
  EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + static_cast<long>(expected.size())),
            expected);
}

TEST(TerminalPlayE2ETest, KeysIntoABattleAndATurnPlayedByClickingLetters) {
  TerminalGame game;
  ASSERT_TRUE(game.enterBattle());
  // A move is chosen silently; End Turn plays it. The first and the last letters of each.
  ASSERT_TRUE(game.clickText("Honorless", 8));
  // The number is the letter clicked, counted from 0: 8 is the last of Honorless, 7 the last of
  // End Turn below.
  ASSERT_TRUE(game.clickText("End Turn", 0));
  ASSERT_TRUE(game.waitFor("Princess | moveset 3 (honorless) selected."));
  ASSERT_TRUE(game.waitFor("Phase | end turn."));
  EXPECT_TRUE(game.waitForScreen("Little Knight HP: 75", 5)) << "Honorless struck for 5";
  ASSERT_TRUE(game.clickText("Caliburn", 0));
  ASSERT_TRUE(game.clickText("End Turn", 7));
  ASSERT_TRUE(game.waitFor("Princess | moveset 1 (caliburn) selected."));

  // Ends with the second choice, the last thing waited for; the knight's answer to it may or may
  // not be logged yet.
  const std::vector<std::string> expected = {
      "Information | exp1.",
      "Information | exp2.",
      "Phase | 0 enemy spawn.",
      "Phase | phase Start Sevra's Battles created.",
      "Phase | 3, Sevra's move after loosing.",
      "Princess | moveset 3 (honorless) selected.",
      "Knight | EnemyTurn 1.",
      "Knight | move 1.",
      "Phase | end turn.",
      "Phase | 1, Sevra's move after loosing.",
      "Princess | moveset 1 (caliburn) selected.",
  };
  expectStoryBegins(game, expected);

  // Ctrl-C reaches the game as signal 2, which it turns into a normal game over: exit code 0 and
  // the engine's closing line last.
  ASSERT_TRUE(game.key("C-c"));
  EXPECT_EQ(game.exitCode(10), 0);
  std::vector<std::string> messages = game.messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "** Game engine stopped **");
  EXPECT_TRUE(game.waitFor("GameManager::run(): Interrupt (signal 2). Setting game over."));
  EXPECT_TRUE(
      game.waitFor("RM::startUp(): Warning! No audio device can be opened: sound and music are off."));
  EXPECT_TRUE(game.waitFor("TerminalFrontEnd::open(): A terminal of 100 x 30 cells, 256 colours."));
  EXPECT_TRUE(game.waitFor("TerminalFrontEnd: synchronized output off, kitty keyboard protocol off."))
      << "tmux answers the queries, and has neither";
}

/// Waits until a tmux format of the pane reads `expected`.
bool waitForFormat(const TerminalGame& game, const std::string& format, const std::string& expected) {
  // 100 tries 50 ms apart allow about 5 seconds, plus the time the queries take.
  for (int tries = 0; tries < 100; tries++) {
    if (game.format(format) == expected)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ADD_FAILURE() << format << " is " << game.format(format) << ", not " << expected;
  return false;
}

/// The pane's last row, where the latest announcement shows.
std::string lastRow(const TerminalGame& game) {
  std::vector<std::string> rows = game.screen();
  // Any count but 30 rows gives an empty string, which equals no label.
  return rows.size() == 30 ? rows.back() : "";
}

/// Tabs to the button labelled `label`, and checks that the cursor rests, shown, on its first
/// letter and that the last row says its label.
void tabTo(TerminalGame& game, const std::string& label, int tabs) {
  SCOPED_TRACE(label);
  // Tabs are counted from where the focus stands: 1 from no focus to Caliburn, then 2 from
  // Caliburn to End Turn.
  for (int i = 0; i < tabs; i++)
    ASSERT_TRUE(game.key("Tab"));
  int column = 0;
  int row = 0;
  ASSERT_TRUE(game.find(label, column, row));
  // tmux counts the cursor's cell from 0 and gives the flag 1 while the cursor is shown, so a
  // label at column 12, row 20 is awaited as "12,20 1".
  EXPECT_TRUE(waitForFormat(game, "#{cursor_x},#{cursor_y} #{cursor_flag}",
                            std::to_string(column) + "," + std::to_string(row) + " 1"));
  EXPECT_EQ(lastRow(game), label);
}

TEST(TerminalPlayE2ETest, ATurnIsPlayedWithKeysAloneTheCursorOnTheFocusedButton) {
  TerminalGame game;
  ASSERT_TRUE(game.enterBattle());
  EXPECT_EQ(game.format("#{cursor_flag}"), "0") << "no button has the focus yet";
  tabTo(game, "Caliburn", 1);
  // A move is chosen silently; End Turn plays it.
  ASSERT_TRUE(game.key("Enter"));
  tabTo(game, "End Turn", 2);
  ASSERT_TRUE(game.key("Enter"));
  ASSERT_TRUE(game.waitFor("Princess | moveset 1 (caliburn) selected."));
  ASSERT_TRUE(game.waitFor("Phase | end turn."));
  // The knight has 80 at first, as 75 after a blow for 5 shows in the test above, so this blow
  // took 10.
  EXPECT_TRUE(game.waitForScreen("Little Knight HP: 70", 5)) << "Caliburn struck the knight on guard";

  const std::vector<std::string> expected = {
      "Information | exp1.",
      "Information | exp2.",
      "Phase | 0 enemy spawn.",
      "Phase | phase Start Sevra's Battles created.",
      "Phase | 1, Sevra's move after loosing.",
      "Princess | moveset 1 (caliburn) selected.",
      "Knight | EnemyTurn 1.",
      "Knight | move 2.",
      "Phase | end turn.",
  };
  expectStoryBegins(game, expected);
  ASSERT_TRUE(game.key("C-c"));
  EXPECT_EQ(game.exitCode(10), 0);
}

/// The last SGR sequence before `text` in the first row with colours that holds it, without
/// its escape and bracket: "38;5;226m".
std::string colourBefore(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    std::size_t at = row.find(text);
    if (at == std::string::npos)
      continue;
    std::size_t sgr = row.rfind("\x1b[", at);
    // For \x1b[38;5;226m[P] play the sequence starts at 0 and its m is at 10, so 9 characters from
    // 2 on are taken: 38;5;226m.
    return sgr == std::string::npos ? "" : row.substr(sgr + 2, row.find('m', sgr) - sgr - 1);
  }
  // Text in no row, like text without a sequence before it, gives an empty string, which is in no
  // mode's list.
  return "";
}

TEST(TerminalPlayE2ETest, TheTitleKeepsItsYellowInEachColourMode) {
  struct Mode {
    const char* term;
    const char* colorterm;
    std::vector<std::string> yellows;  // the engine's yellow, (255, 255, 0)
    const char* never;                 // a colour form the mode must not use
  };
  // In the 256-colour palette 226 is the cube's pure yellow, 16 + 36 x 5 + 6 x 5 + 0, and 11 the
  // bright yellow. The linux entry forbids 38; altogether, which rules out both the indexed and
  // the direct form.
  const Mode modes[] = {
      {"xterm-256color", "truecolor", {"38;2;255;255;0m"}, "38;5;"},
      {"xterm-256color", "24bit", {"38;2;255;255;0m"}, "38;5;"},
      {"screen-256color", "", {"38;5;226m", "38;5;11m"}, "38;2;"},
      {"linux", "", {"33m", "93m", "1;33m"}, "38;"},
  };
  std::vector<std::unique_ptr<TerminalGame>> games;
  // All four games are started before any is looked at, so they start up side by side; i below
  // pairs each with its mode.
  for (const Mode& mode : modes) {
    games.push_back(std::make_unique<TerminalGame>());
    games.back()->setEnvironment("TERM", mode.term);
    games.back()->setEnvironment("COLORTERM", mode.colorterm);
    ASSERT_TRUE(games.back()->start());
  }
  for (std::size_t i = 0; i < std::size(modes); i++) {
    SCOPED_TRACE(std::string("TERM=") + modes[i].term + " COLORTERM=" + modes[i].colorterm);
    ASSERT_TRUE(games[i]->waitForScreen("[P] play"));
    // true keeps the escape sequences that colourBefore() and the search for forbidden forms read.
    std::vector<std::string> rows = games[i]->screen(true);
    std::string yellow = colourBefore(rows, "[P] play");
    EXPECT_NE(std::find(modes[i].yellows.begin(), modes[i].yellows.end(), yellow), modes[i].yellows.end())
        << yellow;
    for (const std::string& row : rows)
      EXPECT_EQ(row.find(modes[i].never), std::string::npos) << row;
    EXPECT_TRUE(games[i]->type("q"));
  }
  // Every game has been sent q by now, so they end side by side and the waits overlap.
  for (const auto& game : games)
    EXPECT_EQ(game->exitCode(10), 0);
}

TEST(TerminalPlayE2ETest, ASmallTerminalShowsTheSizeNeededAndTheGameComesBackWhenItGrows) {
  TerminalGame game(100, 30);
  ASSERT_TRUE(game.startAtTitle());
  int column = 0;
  int row = 0;
  ASSERT_TRUE(game.find("[P] play", column, row));
  // One column short of 80 is enough for the notice, though 30 rows are plenty.
  ASSERT_TRUE(game.resize(79, 30));
  EXPECT_TRUE(game.waitForScreen("This game needs a terminal of 80 x 24; this one is 79 x 30.", 5));
  ASSERT_TRUE(game.resize(60, 20));
  EXPECT_TRUE(game.waitForScreen("needs a terminal of 80 x 24; this one is 60 x 20", 5));
  ASSERT_TRUE(game.resize(100, 30));
  EXPECT_TRUE(game.waitForTextAt("[P] play", column, row, 5));
  ASSERT_TRUE(game.resize(80, 24));
  // The 80 x 24 grid sits in the middle of 100 x 30 with (100 - 80) / 2 = 10 columns to its left
  // and (30 - 24) / 2 = 3 rows above; at 80 x 24 both margins are 0.
  EXPECT_TRUE(game.waitForTextAt("[P] play", column - 10, row - 3, 5)) << "centred in a terminal of its size";
  EXPECT_FALSE(anyRowHolds(game.screen(), "needs a terminal"));
  ASSERT_TRUE(game.type("q"));
  EXPECT_EQ(game.exitCode(10), 0);
}

}  // namespace

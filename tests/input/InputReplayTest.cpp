#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/input/InputReplayer.h>
#include <orvik/map/Rng.h>
#include <orvik/screens/Pause.h>

#include "input/ReplayFixture.h"
#include "support/Text.h"

namespace {

using ovtest::Listener;
using ovtest::RunEnd;
using ovtest::readFile;

const char PAUSED[] = "Pause::eventHandler(): Game paused.";
const char RESUMED[] = "Pause::eventHandler(): Game resumed.";

class InputReplayTest : public ovtest::ReplayTest {
 protected:
  /// The game loop's runs, the first ended after step `first_run_steps - 1`, the later ones
  /// by the replay.
  void runTwice(int first_run_steps) {
    new RunEnd(1, first_run_steps - 1);
    ov::GameManager::getInstance().run();
    ov::GameManager::getInstance().run();
  }

  std::vector<std::string> pauseLines() const {
    std::vector<std::string> lines;
    for (const std::string& message : log.messages())
      if (message.rfind("Pause::eventHandler(): ", 0) == 0 && message != "Pause::eventHandler(): Got event")
        lines.push_back(message);
    return lines;
  }

  std::vector<std::string> heard;
};

// Headless, so the window has nothing to say: every event comes from the record, at the run
// and step it names, and the game ends ten frames after the last one.
TEST_F(InputReplayTest, DeliversEveryEventAtItsRunAndStepThenEndsTheGame) {
  std::string path = replay(
      "orvik-record 1\n"
      "seed 99\n"
      "# the player's first keys\n"
      "1 2 0 key pressed A\n"
      "1 2 1 mouse clicked left 8 4.8\n"
      "\n"
      "2 0 0 mouse moved none 1.5 2.5\n"
      "2 3 0 key released A\r\n");
  ASSERT_EQ(startEngine(), 0);
  new Listener(heard);

  runTwice(4);

  EXPECT_EQ(heard, (std::vector<std::string>{"1 2 key 0 36", "1 2 mouse 0 0 8 4.8", "2 0 mouse 2 -1 1.5 2.5",
                                             "2 3 key 1 36"}));
  EXPECT_TRUE(log.contains("InputReplayer::InputReplayer(): Replaying '" + path + "': 4 events, seed 99."));
  const std::string end = "InputReplayer::isOver(): End of replay '" + path + "'. Setting game over.";
  EXPECT_EQ(log.count(end), 1);
  EXPECT_EQ(log.messagesAtStep(3 + ov::InputReplayer::FRAMES_AFTER_END - 1).back(), end);
  EXPECT_EQ(ov::GameManager::getInstance().getStepCount(), 3 + ov::InputReplayer::FRAMES_AFTER_END);

  // Once over, the replay ends every later run at its first frame.
  ov::GameManager::getInstance().run();
  EXPECT_EQ(ov::GameManager::getInstance().getStepCount(), 1);
}

// The generator is seeded with the record's seed whatever the configuration says; a record
// without one leaves the configured seed. The engine's own generator gets the same seed.
TEST_F(InputReplayTest, TheRecordsSeedSeedsTheRandomGenerator) {
  struct Case {
    const char* record;
    unsigned expected_seed;
  };
  const Case cases[] = {
      {"orvik-record 1\nseed 4242\n", 4242},
      {"orvik-record 1\nseed -7\n", static_cast<unsigned>(-7)},
      {"orvik-record 1\n", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    replay(c.record);
    ASSERT_EQ(startEngine("headless:true,\nrandom_seed:7,\n"), 0);
    int drawn[3] = {std::rand(), std::rand(), std::rand()};
    std::srand(c.expected_seed);
    EXPECT_EQ(drawn[0], std::rand());
    EXPECT_EQ(drawn[1], std::rand());
    EXPECT_EQ(drawn[2], std::rand());
    EXPECT_EQ(ov::GameManager::getInstance().getRng().getState(), ov::Rng(c.expected_seed).getState());
    ov::GameManager::getInstance().shutDown();
  }
}

// The record holds the seed that was used: the configured one, or the clock's for 0.
TEST_F(InputReplayTest, ARecordingBeginsWithTheSeedInUse) {
  std::string path = recordTo();
  ASSERT_EQ(startEngine("headless:true,\nrandom_seed:7,\n"), 0);
  EXPECT_EQ(readFile(path), "orvik-record 1\nseed 7\n");
  ov::GameManager::getInstance().shutDown();

  long before = static_cast<long>(std::time(nullptr));
  ASSERT_EQ(startEngine("headless:true,\nrandom_seed:0,\n"), 0);
  long after = static_cast<long>(std::time(nullptr));
  std::string text = readFile(path);
  ASSERT_EQ(text.rfind("orvik-record 1\nseed ", 0), 0u) << text;
  long seed = std::atol(text.c_str() + 20);
  EXPECT_GE(seed, before);
  EXPECT_LE(seed, after);
}

// Recording a replay writes the record again, byte for byte: the format reads back what it
// writes, entries are numbered in their steps in the same way, and the key that ended a pause
// is taken from the record and noted again.
TEST_F(InputReplayTest, RecordingAReplayWritesTheSameRecord) {
  const std::string record =
      "orvik-record 1\n"
      "seed 31\n"
      "1 0 0 key pressed SPACE\n"
      "1 0 1 key down SPACE\n"
      "1 1 0 key released SPACE\n"
      "2 5 0 mouse moved none 40.25 12.5\n"
      "2 5 1 mouse clicked left 40.25 12.5\n"
      "2 5 2 mouse pressed left 40.25 12.5\n"
      "2 6 0 key pressed F10\n"
      "2 6 1 resume 0\n"
      "2 6 2 key pressed A\n"
      "2 7 0 key released A\n"
      "2 8 0 key pressed 163\n";
  replay(record);
  std::string path = recordTo();
  ASSERT_EQ(startEngine(), 0);
  new ov::Pause(ov::KeyboardKey::F10);

  runTwice(3);

  EXPECT_EQ(readFile(path), record);
}

TEST_F(InputReplayTest, APauseTakesTheKeyThatEndedItFromTheRecord) {
  std::string path = replay(
      "orvik-record 1\n"
      "1 3 0 key pressed F10\n"
      "1 3 1 resume 0\n"
      "1 3 2 key pressed A\n"
      "1 4 0 key released F10\n"
      "1 4 1 resume 1\n"
      "1 9 0 key pressed F10\n"
      "1 9 1 close\n"
      "2 0 0 key pressed A\n");
  ASSERT_EQ(startEngine(), 0);
  ov::LogManager::getInstance().setLogLevel(10);
  new ov::Pause(ov::KeyboardKey::F10);
  new Listener(heard);

  ov::GameManager::getInstance().run();

  EXPECT_EQ(pauseLines(), (std::vector<std::string>{
                              PAUSED, "Pause::eventHandler(): Keypress (0)", RESUMED, PAUSED,
                              "Pause::eventHandler(): Keypress (1)", RESUMED, PAUSED,
                              "Pause::eventHandler(): Window close event. Setting game over.", RESUMED}));
  EXPECT_EQ(heard,
            (std::vector<std::string>{"1 3 key 0 33", "1 3 key 0 36", "1 4 key 1 33", "1 9 key 0 33"}));
  EXPECT_EQ(ov::GameManager::getInstance().getStepCount(), 10) << "the close in the pause ends the game";

  ov::GameManager::getInstance().run();
  EXPECT_EQ(ov::GameManager::getInstance().getStepCount(), 1) << "and every later run at its first frame";
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_TRUE(
      log.contains("InputReplayer::endWithClose(): Error! Replay '" + path +
                   "' line 9: it comes after the close request that ended the game. The replay stops."));
}

// A record that stops in a pause (the game crashed there, or the file was cut) must not hold
// the replay for ever: the pause ends, the replay stops and the game ends after its frames.
TEST_F(InputReplayTest, APauseTheRecordDoesNotEndResumesAndStopsTheReplay) {
  std::string path = replay(
      "orvik-record 1\n"
      "1 3 0 key pressed F10\n"
      "1 4 0 key pressed A\n");
  ASSERT_EQ(startEngine(), 0);
  ov::LogManager::getInstance().setLogLevel(1);
  new ov::Pause(ov::KeyboardKey::F10);
  new Listener(heard);

  ov::GameManager::getInstance().run();

  EXPECT_EQ(pauseLines(), (std::vector<std::string>{PAUSED, RESUMED}));
  EXPECT_TRUE(log.contains("InputReplayer::stop(): Error! Replay '" + path +
                           "' line 2: the record does not say how the pause here ended; the game goes on. "
                           "The replay stops."));
  EXPECT_EQ(heard, (std::vector<std::string>{"1 3 key 0 33"}));
  EXPECT_EQ(ov::GameManager::getInstance().getStepCount(), 3 + ov::InputReplayer::FRAMES_AFTER_END);
}

// When the game no longer follows the record (it changed since, or the record was edited),
// an event whose step has passed stops the replay instead of arriving late.
TEST_F(InputReplayTest, AnEventWhoseStepHasPassedStopsTheReplay) {
  std::string path = replay(
      "orvik-record 1\n"
      "1 1 0 key pressed A\n"
      "1 50 0 key pressed B\n"
      "2 0 0 key pressed C\n"
      "2 1 0 resume 3\n");
  ASSERT_EQ(startEngine(), 0);
  new Listener(heard);

  runTwice(5);

  EXPECT_EQ(heard, (std::vector<std::string>{"1 1 key 0 36"}));
  EXPECT_TRUE(
      log.contains("InputReplayer::next(): Error! Replay '" + path +
                   "' line 3: it is for run 1 step 50, but the game is at run 2 step 0. The replay stops."));
}

TEST_F(InputReplayTest, AResumeOutsideAPauseStopsTheReplay) {
  std::string path = replay(
      "orvik-record 1\n"
      "1 1 0 key pressed A\n"
      "1 1 1 resume 3\n"
      "1 2 0 key pressed B\n");
  ASSERT_EQ(startEngine(), 0);
  new Listener(heard);

  ov::GameManager::getInstance().run();

  EXPECT_EQ(heard, (std::vector<std::string>{"1 1 key 0 36"}));
  EXPECT_TRUE(log.contains("InputReplayer::stop(): Error! Replay '" + path +
                           "' line 3: the game is not paused for this resume. The replay stops."));
}

// Whatever the file holds, the replay plays what comes before the first bad line, says which
// line is bad and why, and ends the game.
TEST_F(InputReplayTest, ABadRecordPlaysUpToItsBadLineAndEndsTheGame) {
  const std::string good = "orvik-record 1\n1 1 0 key pressed A\n";
  struct Case {
    const char* name;
    std::string record;
    std::string error;  // after "InputReplayer::InputReplayer(): Error! Replay 'PATH' "
    size_t played;
  };
  const Case cases[] = {
      {"empty", "", "line 1: the file is empty.", 0},
      {"another version", "orvik-record 2\n1 1 0 key pressed A\n",
       "line 1: the record's format is 'orvik-record 2'; this engine reads 'orvik-record 1'. The replay "
       "stops "
       "before it.",
       0},
      {"no record",
       "\x7f"
       "ELF\x02\x01\n",
       "line 1: no input record begins '?ELF?"
       "?'. The replay stops before it.",
       0},
      {"bad key", good + "1 2 0 key pressed a\n1 3 0 key pressed B\n",
       "line 3: 'a' is no key. The replay stops before it.", 1},
      {"cut short", good + "1 2 0 key pre", "line 3: the line is cut short. The replay stops before it.", 1},
      {"out of order", good + "1 1 0 key pressed B\n",
       "line 3: it does not come after the line before it. The replay stops before it.", 1},
      {"seed after the events", good + "seed 3\n",
       "line 3: the seed comes once, before the events. The replay stops before it.", 1},
      {"bad seed", "orvik-record 1\nseed 99999999999\n",
       "line 2: 'seed 99999999999' is no seed. The replay stops before it.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = replay(c.record);
    ASSERT_EQ(startEngine(), 0);
    heard.clear();
    new Listener(heard);

    ov::GameManager::getInstance().run();

    EXPECT_EQ(heard.size(), c.played);
    EXPECT_TRUE(log.contains("InputReplayer::InputReplayer(): Error! Replay '" + path + "' " + c.error));
    EXPECT_TRUE(log.contains("InputReplayer::isOver(): End of replay '" + path + "'. Setting game over."));
    ov::GameManager::getInstance().shutDown();
  }
}

TEST_F(InputReplayTest, ARecordThatCannotBeReadIsReportedAndTheGameEnds) {
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {{dir.file("missing.rec"), "No such file or directory"},
                        {dir.path(), "Is a directory"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    setenv("ORVIK_REPLAY", c.path.c_str(), 1);
    ASSERT_EQ(startEngine(), 0);

    ov::GameManager::getInstance().run();

    EXPECT_TRUE(log.contains("InputReplayer::InputReplayer(): Error! Cannot replay '" + c.path + "' (" +
                             c.reason + ")."));
    EXPECT_EQ(ov::GameManager::getInstance().getStepCount(), ov::InputReplayer::FRAMES_AFTER_END);
    ov::GameManager::getInstance().shutDown();
  }
}

// A record that cannot be written leaves the game as it is, said once; one that would
// overwrite the record being replayed is not started.
TEST_F(InputReplayTest, ARecordThatCannotBeWrittenLeavesTheGameAlone) {
  setenv("ORVIK_RECORD", dir.path().c_str(), 1);
  ASSERT_EQ(startEngine(), 0);
  ov::GameManager::getInstance().shutDown();
  EXPECT_TRUE(log.contains("InputRecorder::InputRecorder(): Warning! Cannot record input to '" + dir.path() +
                           "' (Is a directory)."));

  setenv("ORVIK_RECORD", "/dev/full", 1);
  replay("orvik-record 1\n1 1 0 key pressed A\n1 2 0 key pressed B\n");
  ASSERT_EQ(startEngine(), 0);
  new Listener(heard);
  ov::GameManager::getInstance().run();
  EXPECT_EQ(heard, (std::vector<std::string>{"1 1 key 0 36", "1 2 key 0 37"}));
  EXPECT_EQ(
      log.count("InputRecorder::write(): Warning! Cannot write to '/dev/full' (No space left on device); "
                "recording stops."),
      1);
  ov::GameManager::getInstance().shutDown();

  const std::string record = "orvik-record 1\nseed 5\n1 1 0 key pressed A\n";
  std::string path = replay(record);
  setenv("ORVIK_RECORD", (dir.path() + "/./replay.rec").c_str(), 1);
  ASSERT_EQ(startEngine(), 0);
  ov::GameManager::getInstance().run();
  EXPECT_TRUE(
      log.contains("InputManager::startUp(): Warning! ORVIK_RECORD names the record being replayed, '" +
                   dir.path() + "/./replay.rec'; not recording."));
  EXPECT_EQ(readFile(path), record);
}

}  // namespace

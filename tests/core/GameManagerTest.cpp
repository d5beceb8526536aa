/*
 * Runs the engine's game loop on simulated time and checks its pacing, its start-up and shut-down,
 * and its answer to stop signals. Small objects registered for step events act from inside the
 * loop: one spends simulated time and ends the game, the other raises a signal. The engine has to
 * be started before such objects are made. After a run, the tests compare the sleeps the clock
 * recorded and the log lines written at each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/network/NetworkManager.h>
#include <orvik/world/Object.h>

#include "support/Engine.h"

namespace {

/// Each step: does `work_us` of simulated work, then ends the game at `last_step`.
class Worker : public ov::Object {
 public:
  // `work_us` has one entry for each step, in microseconds, and its length sets how many steps the
  // run lasts.
  Worker(ovtest::VirtualTime* time, std::vector<int> work_us) : time(time), work_us(std::move(work_us)) {
    ov::GameManager::getInstance().registerInterest(this, ov::STEP_EVENT);
  }

  int eventHandler(const ov::Event* p_e) override {
    int step = static_cast<const ov::EventStep*>(p_e)->getStepCount();
    steps.push_back(step);
    // Steps count from 0 and index the vector directly. Ending the game at the last entry keeps
    // the index in range, provided that the loop stops after that step.
    time->advance(work_us[step]);
    if (step + 1 == static_cast<int>(work_us.size()))
      ov::GameManager::getInstance().setGameOver();
    return 1;
  }

  std::vector<int> steps;

 private:
  ovtest::VirtualTime* time;
  std::vector<int> work_us;
};

class GameManagerTest : public ovtest::EngineTest {};

/// Sends the process a signal in one step.
class Signaller : public ov::Object {
 public:
  Signaller(int step, int signal_number) : step(step), signal_number(signal_number) {
    registerInterest(ov::STEP_EVENT);
  }

  int eventHandler(const ov::Event* p_e) override {
    // raise() returns after the handler has run, so the signal falls within this very step.
    if (static_cast<const ov::EventStep*>(p_e)->getStepCount() == step)
      std::raise(signal_number);
    return 1;
  }

 private:
  int step;
  int signal_number;
};

// Reads the handler in force without changing it, since sigaction() is given no new action.
void (*handlerOf(int signal_number))(int) {
  struct sigaction now {};
  sigaction(signal_number, nullptr, &now);
  return now.sa_handler;
}

// SIGTERM only notes itself: the frame in which it came ends the loop with a line, and a later
// run ends after its first frame. A signal the program ignores stays ignored, and the signals
// caught get their default action back at shut-down.
TEST_F(GameManagerTest, AStopSignalEndsTheLoopAtTheEndOfItsFrame) {
  // Ignored before the engine starts, so that start-up meets a signal the program has already
  // chosen to ignore.
  std::signal(SIGINT, SIG_IGN);
  ASSERT_EQ(startEngine("headless:true,\nframe_time:10,\n"), 0);
  new Signaller(3, SIGTERM);
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  game_manager.run();
  // The signal came in step 3, but the loop looks for it at the end of the frame, when the step
  // count already stands at 4.
  EXPECT_EQ(log.messagesAtStep(4),
            (std::vector<std::string>{"GameManager::run(): Terminated (signal 15). Setting game over."}));
  // Being ignored, this SIGINT leaves no trace. The next run ends because the earlier SIGTERM is
  // still noted.
  std::raise(SIGINT);
  game_manager.run();
  EXPECT_EQ(log.messagesAtStep(1).size(), 1u) << "the second run ends after its first frame";
  EXPECT_EQ(log.count("GameManager::run(): Terminated (signal 15). Setting game over."), 2);
  game_manager.shutDown();
  EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
  EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
}

TEST_F(GameManagerTest, StartUpWritesTheBannerAndShutDownTheClosingLines) {
  ASSERT_EQ(startEngine("headless:true,\n"), 0);
  EXPECT_TRUE(ov::GameManager::getInstance().isStarted());
  // Starting an engine that already runs succeeds and changes nothing but the log, which gets the
  // line counted below.
  EXPECT_EQ(ov::GameManager::getInstance().startUp(), 0);
  EXPECT_EQ(ov::GameManager::getInstance().getFrameTime(), 33);
  ov::GameManager::getInstance().shutDown();
  EXPECT_TRUE(ov::GameManager::getInstance().getGameOver());
  auto messages = log.messages();
  // Four lines of banner, the one about the second start-up and two closing lines; the ranges
  // taken below rely on there being enough.
  ASSERT_GE(messages.size(), 7u);
  std::vector<std::string> banner(messages.begin(), messages.begin() + 4);
  EXPECT_EQ(banner, (std::vector<std::string>{"****************************************************",
                                              "** Orvik version 4.16 **", "** Game engine started **",
                                              "****************************************************"}));
  EXPECT_EQ(log.count("GameManager::startup(): Already started."), 1);
  std::vector<std::string> closing(messages.end() - 2, messages.end());
  EXPECT_EQ(closing, (std::vector<std::string>{"****************************************************",
                                               "** Game engine stopped **"}));
  EXPECT_FALSE(ov::NetworkManager::getInstance().isStarted()) << "networking is off by default";
}

TEST_F(GameManagerTest, TheLoopSleepsTheRestOfTheFrame) {
  ASSERT_EQ(startEngine("headless:true,\nframe_time:33,\n"), 0);
  auto* worker = new Worker(&time, {10000, 10000, 10000});
  ov::GameManager::getInstance().run();
  EXPECT_EQ(worker->steps, (std::vector<int>{0, 1, 2}));
  // A frame is 33 ms and the work takes 10, which leaves 23000 microseconds to sleep.
  EXPECT_EQ(time.getSleeps(), (std::vector<int64_t>{23000, 23000, 23000}));
  EXPECT_EQ(ov::GameManager::getInstance().getStepCount(), 3);
}

TEST_F(GameManagerTest, AnOversleepIsTakenOffTheNextFrame) {
  ASSERT_EQ(startEngine("headless:true,\n"), 0);
  new Worker(&time, {10000, 10000, 10000});
  time.setOversleep(1500);
  ov::GameManager::getInstance().run();
  // The first sleep runs 1500 over, so the second should be 23000 - 1500 = 21500 and is cut to
  // whole milliseconds, 21000. It lasts 22500, which is 1000 more than the 21500 wanted, so the
  // third is 22000.
  EXPECT_EQ(time.getSleeps(), (std::vector<int64_t>{23000, 21000, 22000}));
}

TEST_F(GameManagerTest, CantKeepUpIsWrittenInEveryOverrunningFrameButTheFirst) {
  ASSERT_EQ(startEngine("headless:true,\n"), 0);
  // Steps 0, 1 and 3 overrun the 33 ms, but step 0 is let off, so 40 ms is reported once. The
  // 45500 of step 3 shows as 45, cut and not rounded.
  new Worker(&time, {40000, 40000, 10000, 45500});
  ov::GameManager::getInstance().run();
  EXPECT_EQ(log.count("GameManager::run(): Can't keep up! frame_time 33 ms, split 40 ms"), 1);
  EXPECT_EQ(log.messagesAtStep(1),
            std::vector<std::string>{"GameManager::run(): Can't keep up! frame_time 33 ms, split 40 ms"});
  EXPECT_TRUE(log.messagesAtStep(2).empty());
  EXPECT_EQ(log.messagesAtStep(3),
            std::vector<std::string>{"GameManager::run(): Can't keep up! frame_time 33 ms, split 45 ms"});
}

TEST_F(GameManagerTest, AnOverlongSleepOnlyClearsTheCarriedTimeInTheNextFrame) {
  ASSERT_EQ(startEngine("headless:true,\n"), 0);
  // Step 0 sleeps 20 ms too long. In step 1, 30 ms of work and the 20 carried over pass 33, yet
  // nothing is written. The carried time is then gone, so step 2 is reported with its own 40 ms.
  new Worker(&time, {10000, 30000, 40000});
  time.setOversleep(20000);
  ov::GameManager::getInstance().run();
  EXPECT_TRUE(log.messagesAtStep(1).empty()) << "step 1 only clears the 20 ms carried over";
  EXPECT_EQ(log.messagesAtStep(2),
            std::vector<std::string>{"GameManager::run(): Can't keep up! frame_time 33 ms, split 40 ms"});
}

TEST_F(GameManagerTest, EveryRunRestartsTheStepCount) {
  ASSERT_EQ(startEngine("headless:true,\n"), 0);
  auto* first = new Worker(&time, {0, 0});
  ov::GameManager::getInstance().run();
  // Left active, the first worker would take part in the second run too and end it after two
  // steps.
  first->setActive(false);
  auto* second = new Worker(&time, {0, 0, 0});
  ov::GameManager::getInstance().run();
  EXPECT_EQ(first->steps, (std::vector<int>{0, 1}));
  EXPECT_EQ(second->steps, (std::vector<int>{0, 1, 2}));
}

TEST_F(GameManagerTest, AFixedSeedRepeatsTheRandomSequence) {
  ASSERT_EQ(startEngine("headless:true,\nrandom_seed:77,\n"), 0);
  // Start-up has seeded the generator, so this is the first number of the sequence for 77. It
  // holds as long as start-up itself draws no random number.
  int first = std::rand();
  std::srand(77);
  EXPECT_EQ(first, std::rand());
}

TEST_F(GameManagerTest, ALogThatCannotOpenLeavesTheEngineRunning) {
  // The directory "missing" is not created, so the log file cannot be opened.
  std::string file = dir.path() + "/missing/orvik.log";
  setenv("ORVIK_LOG", file.c_str(), 1);
  // With no log file to read, the warning has to be caught on standard error, where it must be the
  // one line written.
  testing::internal::CaptureStderr();
  EXPECT_EQ(startEngine("headless:true,\n"), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("LogManager::startup(): Warning! Unable to open file '" + file + "'.\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_TRUE(ov::GameManager::getInstance().isStarted());
}

}  // namespace

namespace {

// A failed start-up leaves its managers started so that the program can log why; the next
// start-up, without a shut-down in between, stops them and starts afresh.
TEST_F(GameManagerTest, AStartUpAfterAFailedOneStartsAfresh) {
  const char* display = std::getenv("DISPLAY");
  // Copied before the variable is removed, because the pointer from getenv() need not stay valid
  // afterwards. From there on `display` serves just to tell whether it was set.
  std::string saved_display = display ? display : "";
  unsetenv("DISPLAY");
  // Without DISPLAY there is no X server to open a window on, so a start-up that is not headless
  // fails at the display manager.
  EXPECT_EQ(startEngine("headless:false,\n"), -1);
  // The log manager is still running after the failure, so its lines must be flushed before the
  // file is read.
  ov::LogManager::getInstance().flush();
  EXPECT_TRUE(log.contains("Error starting display manager!"));
  EXPECT_FALSE(ov::GameManager::getInstance().isStarted());
  if (display)
    setenv("DISPLAY", saved_display.c_str(), 1);

  EXPECT_EQ(startEngine("headless:true,\n"), 0);
  EXPECT_TRUE(ov::GameManager::getInstance().isStarted());
  // This error would mean that the log manager left over from the failed start-up had stood in the
  // way of the new one.
  EXPECT_FALSE(log.contains("Error starting log manager!"));
  EXPECT_TRUE(log.contains("** Game engine started **"));
}

}  // namespace

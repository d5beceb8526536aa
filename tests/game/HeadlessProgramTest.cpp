#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/LogFile.h"
#include "support/TempDir.h"
#include "support/XInput.h"

namespace {

// Headless, the program has no window that the player could have closed: it plays the splash,
// loads the assets and runs the title screen's game loop until it is stopped.
TEST(HeadlessProgramTest, PlaysThroughTheSplashToTheTitleScreen) {
  ovtest::TempDir run;
  ovtest::LogFile log;
  std::filesystem::copy(
      OV_RUN_DIR, run.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::string config = run.write("ov-config.txt", "headless:true,\n");
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(run.path().c_str()) != 0)
      _exit(127);
    setenv("ORVIK_CONFIG", config.c_str(), 1);
    std::freopen("/dev/null", "w", stderr);
    execl(OV_BINARY_DIR "/bin/sevra", "sevra", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  bool on_title =
      ovtest::pumpUntil([] {}, [&] { return log.contains("RM::loadSprite(): Sprite 'exp2' loaded."); }, 30);
  bool still_running = waitpid(pid, nullptr, WNOHANG) == 0;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  EXPECT_TRUE(on_title);
  EXPECT_TRUE(still_running);
  EXPECT_FALSE(log.contains("** Game engine stopped **"));
}

}  // namespace

// labels: window input e2e
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "support/Command.h"
#include "support/GameProgram.h"
#include "support/LogFile.h"
#include "support/TempDir.h"
#include "support/Text.h"

// Last: Xlib defines macros (Status, None, Bool) that other headers would trip over.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using ovtest::GameProgram;
using ovtest::linesOf;
using Lines = std::vector<std::string>;

const char NO_DEVICE_LINE[] =
    "RM::startUp(): Warning! No audio device can be opened: sound and music are off.";

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

/// The resource manager's lines: every asset loaded or refused.
Lines assetLines(const Lines& messages) {
  Lines lines;
  for (const std::string& message : messages)
    if (message.rfind("RM::", 0) == 0)
      lines.push_back(message);
  return lines;
}

/// Ends the splash, waits for the title and returns the processor time the title took over
/// `seconds` of real time, as a share of one core.
double titleShare(GameProgram& game, double seconds) {
  pause(1);
  EXPECT_TRUE(game.key("space"));
  EXPECT_TRUE(game.waitFor("RM::loadSprite(): Sprite 'exp2' loaded."));
  pause(1);
  double before = game.cpuSeconds();
  pause(seconds);
  return (game.cpuSeconds() - before) / seconds;
}

/// The width and height the window's icon property announces, or zeros.
std::pair<long, long> iconSize(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return {0, 0};
  Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::pair<long, long> size{0, 0};
  if (XGetWindowProperty(display, window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items, &left,
                         &data) == Success &&
      data && items == 2) {
    const long* values = reinterpret_cast<const long*>(data);
    size = {values[0], values[1]};
  }
  if (data)
    XFree(data);
  XCloseDisplay(display);
  return size;
}

// On a machine without a sound card the game plays as it does with one: the same asset
// lines, a turn with its usual lines, no flood of errors on the terminal, no thread spinning
// on a device that is not there, and closing the window ends it cleanly.
TEST(PlayerMachineTest, WithoutASoundDeviceTheGamePlaysQuietlyAtItsUsualCost) {
  GameProgram with_device;
  ASSERT_TRUE(with_device.start());
  double share_with_device = titleShare(with_device, 5);
  ASSERT_TRUE(with_device.requestClose());
  ASSERT_EQ(with_device.exitCode(15), 0);

  GameProgram game;
  game.withoutSoundDevice();
  ASSERT_TRUE(game.start());
  double share_without = titleShare(game, 5);
  std::cout << "the title's processor share: " << share_without << " of a core without a sound device, "
            << share_with_device << " with one" << std::endl;
  EXPECT_LE(share_without, 1.5 * share_with_device)
      << "without a device " << share_without << " of a core, with one " << share_with_device;

  ASSERT_TRUE(game.enterBattle());
  pause(0.5);
  ASSERT_TRUE(game.clickMove(3));
  ASSERT_TRUE(game.clickEndTurn());
  ASSERT_TRUE(game.waitFor("Phase | end turn."));
  for (const char* line :
       {"Princess | moveset 3 (honorless) selected.", "Knight | EnemyTurn 1.", "Knight | move 1."})
    EXPECT_EQ(game.count(line), 1) << line;

  ASSERT_TRUE(game.requestClose());
  EXPECT_EQ(game.exitCode(15), 0);
  Lines messages = game.messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "** Game engine stopped **");
  EXPECT_EQ(game.count(NO_DEVICE_LINE), 1);
  EXPECT_EQ(with_device.count(NO_DEVICE_LINE), 0);
  Lines expected_assets = assetLines(with_device.messages());
  expected_assets.insert(expected_assets.begin(), NO_DEVICE_LINE);
  EXPECT_EQ(assetLines(messages), expected_assets);
  EXPECT_LE(linesOf(game.standardError()).size(), 3u) << game.standardError();
}

// Started from a folder that does not hold its files, the program plays from the run folder
// the build made, says so once, keeps a relative ORVIK_LOG and ORVIK_RECORD in the folder it
// was started from, and shows its icon.
TEST(PlayerMachineTest, StartedFromAnyFolderItPlaysFromItsRunFolder) {
  ovtest::TempDir elsewhere;
  GameProgram game;
  game.setWorkingDirectory(elsewhere.path());
  game.setEnvironment("ORVIK_LOG", "game.log");
  game.setEnvironment("ORVIK_RECORD", "play.rec");
  ASSERT_TRUE(game.start());
  pause(1);
  ASSERT_TRUE(game.key("space"));
  pause(2);
  EXPECT_EQ(iconSize(game.window()), (std::pair<long, long>{64, 64}));
  ASSERT_TRUE(game.requestClose());
  EXPECT_EQ(game.exitCode(15), 0);

  std::ifstream in(elsewhere.file("game.log"));
  Lines messages;
  for (std::string line; std::getline(in, line);) {
    int step = 0;
    std::string message;
    if (ovtest::splitLogLine(line, step, message))
      messages.push_back(message);
  }
  std::string run_folder = fs::canonical(OV_RUN_DIR).string();
  std::string started_in = fs::canonical(elsewhere.path()).string();
  EXPECT_EQ(std::count(messages.begin(), messages.end(),
                       "RunFolder::enter(): Reading the game's files from '" + run_folder + "', since '" +
                           started_in + "' does not hold 'ov-config.txt'."),
            1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "RM::loadSprite(): Sprite 'exp2' loaded."), 1);
  for (const std::string& message : messages)
    EXPECT_EQ(message.find("Error"), std::string::npos) << message;
  Lines record = ovtest::fileLines(elsewhere.file("play.rec"));
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record.front(), "orvik-record 1");
  EXPECT_EQ(record.back().substr(record.back().rfind(' ') + 1), "close");
}

// A log that cannot be written (a missing folder, a full disk) is reported once on the
// terminal and the game plays on without it.
TEST(PlayerMachineTest, ALogThatCannotBeWrittenLeavesTheGamePlaying) {
  const std::pair<std::string, std::string> cases[] = {
      {"/nonexistent-folder/game.log",
       "LogManager::startup(): Warning! Unable to open file '/nonexistent-folder/game.log'."},
      {"/dev/full",
       "LogManager::writeLog(): Warning! Unable to write to file '/dev/full' (No space left on device)."},
  };
  for (const auto& [file, report] : cases) {
    SCOPED_TRACE(file);
    GameProgram game;
    game.setEnvironment("ORVIK_LOG", file);
    ASSERT_TRUE(game.start());
    pause(1);
    ASSERT_TRUE(game.key("space"));
    pause(1.5);
    ASSERT_TRUE(game.key("q")) << "quits from the title";
    EXPECT_EQ(game.exitCode(15), 0);
    Lines err = linesOf(game.standardError());
    ASSERT_EQ(err.size(), 1u) << game.standardError();
    EXPECT_EQ(err[0].substr(14), report);
  }
}

// A display that cannot be opened ends the game at once, with the reason on the terminal and
// in the log, and a status that says it failed.
TEST(PlayerMachineTest, ADisplayThatCannotBeOpenedEndsTheGameWithItsReason) {
  GameProgram game;
  game.setEnvironment("DISPLAY", ":999");
  game.launch();
  EXPECT_EQ(game.exitCode(30), 1);
  const std::string reason =
      "DisplayManager::startUp(): Error! Cannot open display ':999' (tried 10 times, 200 ms apart).";
  EXPECT_EQ(game.standardError(), reason + "\n");
  Lines messages = game.messages();
  auto found = std::find(messages.begin(), messages.end(), reason);
  ASSERT_NE(found, messages.end()) << game.standardError();
  EXPECT_EQ(Lines(found, std::min(found + 4, messages.end())),
            (Lines{reason, "DisplayManager::startUp(): Unable to allocate window!", "Error starting display manager!",
                   "GameManager | startUp() error."}));
}

}  // namespace

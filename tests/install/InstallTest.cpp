// labels: install
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/LogFile.h"
#include "support/TempDir.h"
#include "support/Text.h"
#include "support/XInput.h"

namespace {

namespace fs = std::filesystem;
using ovtest::readFile;
using ovtest::runCommand;
using Lines = std::vector<std::string>;

const char* const GAME_FILES[] = {
    "bin/sevra",
    "share/sevra/ov-config.txt",
    "share/sevra/ov-font.ttf",
    "share/sevra/sevra.png",
    "share/sevra/sprites/gamestart-spr.txt",
    "share/sevra/sprites/regent-spr.txt",
    "share/sevra/sounds/gamestart.wav",
    "share/sevra/sounds/damage.wav",
    "share/applications/sevra.desktop",
    "share/icons/hicolor/64x64/apps/sevra.png",
};

/// Runs `program` headless from a fresh folder until its title screen has loaded every
/// picture, and returns its log's messages.
Lines playHeadlessFromElsewhere(const std::string& program) {
  ovtest::TempDir elsewhere;
  ovtest::LogFile log;
  std::string config = elsewhere.write("headless.txt", "headless:true,\n");
  std::string folder = elsewhere.path() + "/start";
  fs::create_directory(folder);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0)
      _exit(127);
    setenv("ORVIK_CONFIG", config.c_str(), 1);
    std::freopen("/dev/null", "w", stderr);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  EXPECT_TRUE(
      ovtest::pumpUntil([] {}, [&] { return log.contains("RM::loadSprite(): Sprite 'exp2' loaded."); }, 30));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  EXPECT_TRUE(fs::is_empty(folder)) << "nothing is written where the program was started";
  return log.messages();
}

/// The installed program found its files in `data` and loaded every asset.
void expectPlayedFrom(const Lines& messages, const std::string& data) {
  auto from_data = [&](const std::string& m) {
    return m.rfind("RunFolder::enter(): Reading the game's files from '" + fs::canonical(data).string() + "'",
                   0) == 0;
  };
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(), from_data), 1);
  for (const char* label : {"gamestart", "princess", "regent", "exp1", "exp2"})
    EXPECT_EQ(std::count(messages.begin(), messages.end(),
                         std::string("RM::loadSprite(): Sprite '") + label + "' loaded."),
              1)
        << label;
  for (const std::string& message : messages)
    EXPECT_EQ(message.find("Error"), std::string::npos) << message;
}

/// One install component ("engine" or "game") in a fresh prefix.
class InstallTest : public ::testing::Test {
 protected:
  void install(const std::string& component) {
    ovtest::CommandResult result =
        runCommand("cmake --install " OV_BINARY_DIR " --component " + component + " --prefix " + prefix());
    ASSERT_EQ(result.status, 0) << result.output;
  }

  std::string prefix() const { return dir.file("prefix"); }

  ovtest::TempDir dir;
};

TEST_F(InstallTest, TheEngineInstallsPublicHeadersLibraryAndPackageAndNoGame) {
  ASSERT_NO_FATAL_FAILURE(install("engine"));
  for (const char* file :
       {"include/orvik/core/GameManager.h", "include/orvik/world/Object.h",
        "include/orvik/display/ViewObject.h", "include/orvik/screens/Splash.h",
        "include/orvik/platform/Platform.h", "lib/liborvik.a", "lib/cmake/Orvik/OrvikConfig.cmake",
        "lib/cmake/Orvik/OrvikConfigVersion.cmake", "bin/ov-sprite-check"})
    EXPECT_TRUE(fs::exists(fs::path(prefix()) / file)) << file;
  for (const char* internal : {"include/orvik/platform/Socket.h", "include/orvik/resources/SpriteReader.h",
                               "include/orvik/input/KeyMapping.h", "include/orvik/screens/SplashSprites.h"})
    EXPECT_FALSE(fs::exists(fs::path(prefix()) / internal)) << internal;
  for (const char* file : GAME_FILES)
    EXPECT_FALSE(fs::exists(fs::path(prefix()) / file)) << file;
}

// A game from tests/install/consumer, built against the installed engine in a folder of its own.
TEST_F(InstallTest, GameOutsideTheSourceTreeBuildsAndRunsAgainstThePackage) {
  ASSERT_NO_FATAL_FAILURE(install("engine"));
  std::string build = dir.file("build");
  ovtest::CommandResult configure =
      runCommand("cmake -S " OV_SOURCE_DIR "/tests/install/consumer -B " + build +
                 " -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=" + prefix());
  ASSERT_EQ(configure.status, 0) << configure.output;
  ovtest::CommandResult compile = runCommand("cmake --build " + build + " --parallel 2");
  ASSERT_EQ(compile.status, 0) << compile.output;

  ovtest::LogFile log;
  setenv("ORVIK_CONFIG", dir.write("ov-config.txt", "headless:true,\nframe_time:0,\n").c_str(), 1);
  ovtest::CommandResult run = runCommand(build + "/walker");
  unsetenv("ORVIK_CONFIG");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(log.count("Walker | left the world at step 5."), 1);
  EXPECT_TRUE(log.contains("** Game engine stopped **"));
}

TEST_F(InstallTest, InstallsTheGameThatPlaysFromAnyFolder) {
  ASSERT_NO_FATAL_FAILURE(install("game"));
  for (const char* file : GAME_FILES)
    EXPECT_TRUE(fs::exists(fs::path(prefix()) / file)) << file;
  std::string entry = readFile(prefix() + "/share/applications/sevra.desktop");
  for (const char* line :
       {"[Desktop Entry]", "Type=Application", "Exec=sevra", "Icon=sevra", "Categories=Game;"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  expectPlayedFrom(playHeadlessFromElsewhere(prefix() + "/bin/sevra"), prefix() + "/share/sevra");
}

// The package holds the game alone, declares what it needs to run, and its program plays
// from wherever it is unpacked.
TEST(GamePackageTest, TheDebianPackageHoldsTheGameAndDeclaresItsDependencies) {
  ovtest::TempDir dir;
  ovtest::CommandResult pack =
      runCommand("cpack -G DEB --config " OV_BINARY_DIR "/CPackConfig.cmake -B " + dir.path());
  ASSERT_EQ(pack.status, 0) << pack.output;
  std::string package;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
    if (entry.path().extension() == ".deb")
      package = entry.path().string();
  ASSERT_FALSE(package.empty()) << pack.output;

  std::string root = dir.path() + "/root";
  ovtest::CommandResult unpack = runCommand("dpkg-deb -x " + package + " " + root);
  ASSERT_EQ(unpack.status, 0) << unpack.output;
  for (const char* file : GAME_FILES)
    EXPECT_TRUE(fs::exists(fs::path(root) / "usr" / file)) << file;
  EXPECT_FALSE(fs::exists(root + "/usr/include")) << "the engine's headers are not the game's";
  EXPECT_FALSE(fs::exists(root + "/usr/lib")) << "nor its library";

  ovtest::CommandResult fields = runCommand("dpkg-deb -f " + package + " Package Depends");
  ASSERT_EQ(fields.status, 0) << fields.output;
  EXPECT_NE(fields.output.find("Package: sevra"), std::string::npos) << fields.output;
  for (const char* dependency : {"libsfml-graphics2.5", "libsfml-window2.5", "libsfml-audio2.5", "libopenal1",
                                 "libstdc++6", "fonts-dejavu-core"})
    EXPECT_NE(fields.output.find(dependency), std::string::npos) << dependency << " in " << fields.output;

  expectPlayedFrom(playHeadlessFromElsewhere(root + "/usr/bin/sevra"), root + "/usr/share/sevra");
}

}  // namespace

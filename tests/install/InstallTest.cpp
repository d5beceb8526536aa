// labels: install
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/InstalledGame.h"
#include "support/LogFile.h"
#include "support/TempDir.h"
#include "support/Text.h"

namespace {

namespace fs = std::filesystem;
using ovtest::readFile;
using ovtest::runCommand;
using Lines = std::vector<std::string>;
using ovtest::expectPlayedFrom;

// Paths relative to the prefix, used in both directions: each must exist after installing the game
// and be absent after installing the engine. A file added here is therefore checked by both tests.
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
    "share/metainfo/org.orvik.sevra.metainfo.xml",
    "share/man/man6/sevra.6.gz",
    "share/doc/sevra/copyright",
};

/// One install component ("engine" or "game") in a fresh prefix.
class InstallTest : public ::testing::Test {
 protected:
  // A failed ASSERT only returns from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well.
  void install(const std::string& component) {
    // Copies from the existing build tree without building anything, so the component's targets
    // must be built before the test runs.
    ovtest::CommandResult result =
        runCommand("cmake --install " OV_BINARY_DIR " --component " + component + " --prefix " + prefix());
    ASSERT_EQ(result.status, 0) << result.output;
  }

  // Lies in the fixture's own folder, so a component installed by one test cannot spoil another
  // test's check that files are absent.
  std::string prefix() const { return dir.file("prefix"); }

  ovtest::TempDir dir;
};

TEST_F(InstallTest, TheEngineInstallsPublicHeadersLibraryAndPackageAndNoGame) {
  ASSERT_NO_FATAL_FAILURE(install("engine"));
  for (const char* file :
       {"include/orvik/core/GameManager.h", "include/orvik/world/Object.h",
        "include/orvik/display/ViewObject.h", "include/orvik/screens/Splash.h",
        "include/orvik/platform/Platform.h", OV_INSTALL_LIBDIR "/liborvik.a",
        OV_INSTALL_LIBDIR "/cmake/Orvik/OrvikConfig.cmake", OV_INSTALL_LIBDIR "/cmake/Orvik/OrvikConfigVersion.cmake",
        "bin/ov-sprite-check", "share/man/man1/ov-sprite-check.1.gz", "share/doc/liborvik-dev/copyright"})
    EXPECT_TRUE(fs::exists(fs::path(prefix()) / file)) << file;
  // Headers the engine uses internally must stay out of the package, or games could come to depend
  // on them.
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
  // The prefix path is what leads CMake to the package files under the throw-away prefix.
  // Configure, compile and run each need the step before, hence the ASSERT after each.
  ovtest::CommandResult configure =
      runCommand("cmake -S " OV_SOURCE_DIR "/tests/install/consumer -B " + build +
                 " -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=" + prefix());
  ASSERT_EQ(configure.status, 0) << configure.output;
  ovtest::CommandResult compile = runCommand("cmake --build " + build + " --parallel 2");
  ASSERT_EQ(compile.status, 0) << compile.output;

  ovtest::LogFile log;
  // Set in this process so that the walker, started as its child, inherits it. It is unset
  // straight after the run and before the next ASSERT, which could leave the test early and let
  // the variable reach later tests.
  setenv("ORVIK_CONFIG", dir.write("ov-config.txt", "headless:true,\nframe_time:0,\n").c_str(), 1);
  ovtest::CommandResult run = runCommand(build + "/walker");
  unsetenv("ORVIK_CONFIG");
  ASSERT_EQ(run.status, 0) << run.output;
  // Exactly one such line is wanted, so a walker that leaves twice fails too. The next check shows
  // that the engine also got as far as stopping.
  EXPECT_EQ(log.count("Walker | left the world at step 5."), 1);
  EXPECT_TRUE(log.contains("** Game engine stopped **"));
}

// In a prefix of the user's own, the game keeps the usual bin/ and share/ layout, reaches the
// system's font by its absolute path, and logs to the user's state folder, not into its own
// folder, which the user could write.
TEST_F(InstallTest, InstallsTheGameThatPlaysFromAnyFolderAndLogsInTheStateFolder) {
  ASSERT_NO_FATAL_FAILURE(install("game"));
  for (const char* file : GAME_FILES)
    EXPECT_TRUE(fs::exists(fs::path(prefix()) / file)) << file;
  EXPECT_FALSE(fs::exists(prefix() + "/games")) << "Debian's places are for the system's prefix alone";
  // read_symlink returns the target as stored in the link, without resolving it, so this holds
  // only for a link written with the absolute font path. It throws if the file is no link.
  EXPECT_EQ(fs::read_symlink(prefix() + "/share/sevra/ov-font.ttf"), fs::path(OV_FONT_PATH));
  std::string entry = readFile(prefix() + "/share/applications/sevra.desktop");
  for (const char* line :
       {"[Desktop Entry]", "Type=Application", "Exec=sevra", "Icon=sevra", "Categories=Game;"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;

  std::string data = prefix() + "/share/sevra";
  // Listed before the game runs and compared again at the end, so a log or any other new file in
  // the data folder fails the test.
  std::vector<std::string> data_files = ovtest::filesBelow(data);
  std::string state = dir.file("state");
  // Only the state folder is handed to the game, which has to add sevra/orvik.log below it by
  // itself. The environment holds a bare pointer into state, so that string must live until the
  // call returns.
  Lines messages = ovtest::playInstalledGame(prefix() + "/bin/sevra", state + "/sevra/orvik.log",
                                             {{"ORVIK_LOG", nullptr}, {"XDG_STATE_HOME", state.c_str()}});
  expectPlayedFrom(messages, data);
  EXPECT_EQ(ovtest::filesBelow(data), data_files);
}

}  // namespace

// labels: install
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Command.h"
#include "support/LogFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ovtest::runCommand;

/// The engine installed into a fresh prefix, and a game from tests/install/consumer built
/// against it in a folder of its own.
class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ovtest::CommandResult install =
        runCommand("cmake --install " OV_BINARY_DIR " --prefix " + prefix());
    ASSERT_EQ(install.status, 0) << install.output;
  }

  std::string prefix() const { return dir.file("prefix"); }

  ovtest::TempDir dir;
};

TEST_F(InstallTest, InstallsPublicHeadersLibraryAndPackage) {
  for (const char* file : {"include/orvik/core/GameManager.h", "include/orvik/world/Object.h",
                           "include/orvik/display/ViewObject.h", "include/orvik/screens/Splash.h",
                           "include/orvik/platform/Platform.h",
                           "lib/liborvik.a", "lib/cmake/Orvik/OrvikConfig.cmake",
                           "lib/cmake/Orvik/OrvikConfigVersion.cmake", "bin/ov-sprite-check"})
    EXPECT_TRUE(fs::exists(fs::path(prefix()) / file)) << file;
  for (const char* internal : {"include/orvik/platform/Socket.h", "include/orvik/resources/SpriteReader.h",
                               "include/orvik/input/KeyMapping.h", "include/orvik/screens/SplashSprites.h"})
    EXPECT_FALSE(fs::exists(fs::path(prefix()) / internal)) << internal;
}

TEST_F(InstallTest, GameOutsideTheSourceTreeBuildsAndRunsAgainstThePackage) {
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

}  // namespace

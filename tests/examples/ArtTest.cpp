// labels: e2e
#include <gtest/gtest.h>

#include <string>

#include "examples/ExampleRun.h"

namespace {

// The art example loads its palette sprite and its REXPaint picture without a word of
// complaint and draws its screen until the demo ends it.
TEST(ArtTest, DemoLoadsThePaletteMapAndTheRexPaintPictureCleanly) {
  ovtest::ExampleRun example("art", "ov-art");
  ovtest::CommandResult run = example.run("headless:true,\nframe_time:10,\n", "--demo");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(example.log.contains("RM::loadSprite(): Sprite 'map' loaded."));
  EXPECT_TRUE(example.log.contains("RM::loadSprite(): Sprite 'castle' loaded."));
  for (const std::string& message : example.log.engineMessages()) {
    EXPECT_EQ(message.find("Error"), std::string::npos) << message;
    EXPECT_EQ(message.find("Warning"), std::string::npos) << message;
  }
}

}  // namespace

// labels: audio e2e
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples/ExampleRun.h"
#include "support/Wave.h"

namespace {

// The scripted walk: right along the middle row onto the first coin and into the wall, up
// past the wall's top, right onto the upper coin, down onto the lower one, which ends the
// game before the script's last step.
TEST(FirstGameTest, DemoCollectsEveryCoinAroundTheWallAndEndsTheGame) {
  ovtest::ExampleRun example("first-game", "ov-first-game");
  ovtest::CommandResult run = example.run("headless:true,\nframe_time:10,\n", "--demo");
  ASSERT_EQ(run.status, 0) << run.output;

  EXPECT_EQ(example.gameLines(), (std::vector<std::string>{
                                     "Hero | coin picked up at step 52, score 10.",
                                     "Hero | coin picked up at step 195, score 20.",
                                     "Hero | coin picked up at step 249, score 30.",
                                     "Hero | every coin picked up.",
                                 }));
  EXPECT_EQ(example.log.messagesAtStep(250).back(), "** Game engine stopped **");

  // About half a second of silence before the first coin, then its sound.
  std::vector<float> mix = ovtest::waveSamples(example.mixPath());
  ASSERT_FALSE(mix.empty());
  EXPECT_FALSE(ovtest::anyAudible(mix, 0, mix.size() / 10));
  EXPECT_TRUE(ovtest::anyAudible(mix, mix.size() / 10, mix.size()));
}

}  // namespace

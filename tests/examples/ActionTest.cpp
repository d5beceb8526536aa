// labels: audio e2e
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples/ExampleRun.h"
#include "support/Wave.h"

namespace {

// The scripted flight: a shot breaks the rock ahead, the ship flies right into a drifting
// rock and loses a life, a second shot leaves the world at its right edge, and the view has
// followed the ship two thirds of a view to the right and down to the ship's row.
TEST(ActionTest, DemoShootsCollidesScrollsAndEndsOnItsOwn) {
  ovtest::ExampleRun example("action", "ov-action");
  ovtest::CommandResult run = example.run("headless:true,\nframe_time:5,\n", "--demo");
  ASSERT_EQ(run.status, 0) << run.output;

  EXPECT_EQ(example.gameLines(), (std::vector<std::string>{
                                     "Bullet | rock destroyed at step 20.",
                                     "Rock | bounced off the edge of the world at step 44.",
                                     "Rock | bounced off the edge of the world at step 67.",
                                     "Ship | hit by a rock at step 162, 2 lives left.",
                                     "Rock | bounced off the edge of the world at step 295.",
                                     "Bullet | left the world at step 298.",
                                     "KeyScript | script over at step 320.",
                                     "Action | game over at step 321, score 10, lives 2, "
                                     "view at (71.6667, 20).",
                                 }));
  std::vector<float> mix = ovtest::waveSamples(example.mixPath());
  EXPECT_TRUE(ovtest::anyAudible(mix, 0, mix.size())) << "the rocks' booms were mixed";
}

}  // namespace

// labels: e2e
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples/ExampleRun.h"

namespace {

// The way through the maze is the shortest one with diagonal steps past single wall corners,
// and the creature walks it a cell a step.
TEST(MazeExampleTest, TheCreatureFindsAndWalksTheWayToTheTreasure) {
  ovtest::ExampleRun example("maze", "ov-maze");
  ovtest::CommandResult run = example.run("headless:true,\nframe_time:5,\n", "");
  // Stops here if the run failed, with its output in the message, since comparing the lines below
  // would tell less.
  ASSERT_EQ(run.status, 0) << run.output;

  // The picture is compared whole, so a different way of the same length fails too. Its asterisks
  // number 109, one for each cell reported, and the walk takes a step for each. A diagonal step
  // shows at the top left: the asterisk in column 5 (from 0) of the third row leads up to column 6
  // of the second, with a wall on one side only.
  EXPECT_EQ(example.gameLines(), (std::vector<std::string>{
                                     "Creature | looking for the way to the treasure.",
                                     "Creature | found a way of 109 cells:",
                                     "Maze | #######################################",
                                     "Maze | #*#   ***** # #           #   *** #   #",
                                     "Maze | #*###*#####*# # ####### ### #*###*### #",
                                     "Maze | #*# * # *** #   # * #   #   # * # * # #",
                                     "Maze | #*#*###*#########*#*# ### #####*###*# #",
                                     "Maze | #*# * # ********* #*#     # # * # # * #",
                                     "Maze | #*###*#############*# ##### #*### ###*#",
                                     "Maze | # *** # *   # ***** # #     #*#     * #",
                                     "Maze | #######*#*###*####### ##### #*#####*###",
                                     "Maze | #     #*# *** #             # *** # * #",
                                     "Maze | # # ###*####### ########### #####*###*#",
                                     "Maze | # #   #*# *** #   # * #         # * #*#",
                                     "Maze | # ### #*#*###*#####*#*#############*#*#",
                                     "Maze | #   #   * #   ***** # ************* #*#",
                                     "Maze | #######################################",
                                     "Creature | reached the treasure after 109 steps.",
                                 }));
  // The last log message shows that the engine got as far as its own stop, which the exit status
  // alone would not.
  EXPECT_EQ(example.log.messages().back(), "** Game engine stopped **");
}

}  // namespace

// labels: e2e
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples/ExampleRun.h"
#include "support/TempDir.h"

namespace {

// Frames of some length: the path search runs in the time a frame leaves over.
const char* const HEADLESS = "headless:true,\nframe_time:10,\n";

/// The dungeon's lines of a headless run replaying a record with `seed` that clicks the cell
/// (18, 3) and asks for three new maps.
std::vector<std::string> replayedLines(const std::string& seed) {
  ovtest::TempDir dir;
  std::string record = dir.write("dungeon.rec", "orvik-record 1\nseed " + seed +
                                                    "\n1 3 0 mouse clicked left 18 3\n1 40 0 key pressed N\n"
                                                    "1 42 0 key pressed N\n1 44 0 key pressed N\n");
  setenv("ORVIK_REPLAY", record.c_str(), 1);
  ovtest::ExampleRun run("dungeon", "ov-dungeon");
  ovtest::CommandResult result = run.run(HEADLESS, "");
  unsetenv("ORVIK_REPLAY");
  EXPECT_EQ(result.status, 0) << result.output;
  return run.gameLines();
}

// The maps come from the engine's own generator, which a replay seeds as the recording was:
// the same record makes the same maps with the hero in the same places, and another seed
// other maps. Each kind comes in turn; a click on a cell in sight walks the hero there by the
// path search.
TEST(DungeonTest, AReplayMakesTheSameMapsAndWalks) {
  std::vector<std::string> first = replayedLines("1234");
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(first[0], "Dungeon | a new map of rooms, 812 cells open; the hero stands at (18, 1).");
  EXPECT_EQ(first[1], "Dungeon | walking to (18, 3).");
  EXPECT_EQ(first[2], "Hero | arrived at (18, 3).");
  const char* kinds[] = {"caves", "tunnels", "rooms"};
  for (size_t i = 0; i < 3; i++)
    EXPECT_EQ(first[i + 3].rfind(std::string("Dungeon | a new map of ") + kinds[i] + ", ", 0), 0u) << first[i + 3];
  EXPECT_EQ(replayedLines("1234"), first);
  EXPECT_NE(replayedLines("1235"), first);
}

}  // namespace

// labels: e2e
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples/ExampleRun.h"
#include "support/TempDir.h"

namespace {

const char* const HEADLESS = "headless:true,\nframe_time:0,\n";

/// The dungeon's lines of a headless run replaying a record with `seed` that steps the hero
/// and asks for three new maps.
std::vector<std::string> replayedLines(const std::string& seed) {
  ovtest::TempDir dir;
  std::string record = dir.write("dungeon.rec", "orvik-record 1\nseed " + seed +
                                                    "\n1 3 0 key pressed RIGHT\n1 4 0 key pressed N\n"
                                                    "1 6 0 key pressed N\n1 8 0 key pressed N\n");
  setenv("ORVIK_REPLAY", record.c_str(), 1);
  ovtest::ExampleRun run("dungeon", "ov-dungeon");
  ovtest::CommandResult result = run.run(HEADLESS, "");
  unsetenv("ORVIK_REPLAY");
  EXPECT_EQ(result.status, 0) << result.output;
  return run.gameLines();
}

// The maps come from the engine's own generator, which a replay seeds as the recording was:
// the same record makes the same maps with the hero in the same places, and another seed
// other maps. Each kind comes in turn, and every map holds the hero.
TEST(DungeonTest, AReplayMakesTheSameMaps) {
  std::vector<std::string> first = replayedLines("1234");
  ASSERT_EQ(first.size(), 4u);
  const char* kinds[] = {"rooms", "caves", "tunnels", "rooms"};
  for (size_t i = 0; i < first.size(); i++)
    EXPECT_EQ(first[i].rfind(std::string("Dungeon | a new map of ") + kinds[i] + ", ", 0), 0u) << first[i];
  EXPECT_EQ(replayedLines("1234"), first);
  EXPECT_NE(replayedLines("1235"), first);
}

}  // namespace

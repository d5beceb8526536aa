// labels: e2e
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples/ExampleRun.h"

namespace {

// Keeps the order of the lines. rfind() with position 0 can match only at the start, so it tests
// the prefix without searching the rest of the line.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    if (line.rfind(start, 0) == 0)
      found.push_back(line);
  return found;
}

// Saving the world in the middle of its run, deleting it and restoring it from the file must
// end in the same state as running it straight through.
TEST(SaveRestoreExampleTest, ARestoredWorldCarriesOnAsIfNeverSaved) {
  ovtest::ExampleRun example("save-restore", "ov-save-restore");
  const std::string config = "headless:true,\nframe_time:5,\n";
  std::string save_file = example.dir.file("world-save.txt");

  ovtest::CommandResult saved_run = example.run(config, save_file);
  ASSERT_EQ(saved_run.status, 0) << saved_run.output;
  // Taken before the second run, so that the lines of the two runs are kept apart.
  std::vector<std::string> lines = example.gameLines();
  EXPECT_EQ(linesStartingWith(lines, "Save |"),
            (std::vector<std::string>{"Save | 19 objects written.", "Save | world cleared."}));
  EXPECT_EQ(linesStartingWith(lines, "Restore |"), std::vector<std::string>{"Restore | 19 objects read."});
  std::vector<std::string> restored_world = linesStartingWith(lines, "World |");

  std::vector<std::string> saved = ovtest::fileLines(save_file);
  ASSERT_EQ(saved.size(), 19u);
  // The comma ends the number, so ids such as 200 do not match.
  std::vector<std::string> walker = linesStartingWith(saved, "id:20,");
  ASSERT_EQ(walker.size(), 1u);
  EXPECT_NE(walker[0].find("type:Walker,"), std::string::npos);
  EXPECT_NE(walker[0].find("follow_path:true,path:12;12|13;13|"), std::string::npos) << "saved in mid-walk";

  // The same configuration without saving and restoring gives the reference for the first run.
  ovtest::CommandResult straight_run = example.run(config, "--straight");
  ASSERT_EQ(straight_run.status, 0) << straight_run.output;
  std::vector<std::string> straight_world = linesStartingWith(example.gameLines(), "World |");

  // Without this count, two empty lists would pass the comparison that follows.
  ASSERT_EQ(straight_world.size(), 19u);
  EXPECT_EQ(restored_world, straight_world);
  // The two worlds would also be equal if the walker had stood still in both runs; its position at
  // x 68, far beyond the waypoints around 12 in the save, rules that out.
  std::vector<std::string> walked = linesStartingWith(straight_world, "World | id:20,");
  ASSERT_EQ(walked.size(), 1u);
  EXPECT_NE(walked[0].find("pos-x:68,pos-y:12,"), std::string::npos) << "the walker reached its goal";
}

}  // namespace

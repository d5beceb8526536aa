#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "support/LogFile.h"

namespace {

const std::string RECORDS = OV_SOURCE_DIR "/tests/game/records/";

class CampaignReplayTest : public ovtest::GameTest {};

// A whole campaign, played to the victory in the real program and recorded there; with it, the
// game's lines that the program wrote, each after its step, which the replay without a window
// must write again (besides its draw failures). Whatever changes the game's course or its
// timing in steps shows here. After a deliberate change to the game, record the campaign
// again with tests/game/records/record-campaign.sh.
TEST_F(CampaignReplayTest, ARecordedWinningCampaignPlaysTheSameAgain) {
  replayProgram(RECORDS + "campaign.rec");

  std::vector<std::string> expected = ovtest::fileLines(RECORDS + "campaign-lines.txt");
  ASSERT_GT(expected.size(), 100u);
  EXPECT_EQ(withoutDrawFailures(log.gameLinesWithSteps()), expected);
  EXPECT_EQ(log.count("Phase | 5 enemy spawn."), 1) << "the regent falls";
}

}  // namespace

#include <gtest/gtest.h>

#include <random>

#include "CampaignPlay.h"
#include "GameStart.h"

namespace {

using Outcome = ovtest::CampaignPlay::Outcome;

class CampaignSoakTest : public ovtest::CampaignPlay {};

// One process plays campaign after campaign: every fourth with a princess who cannot fall and
// so wins, the others with random moves until she falls; random clicks land between turns.
// Each time the closing screen has gone, the world holds the title screen alone.
TEST_F(CampaignSoakTest, TwoHundredCampaignsEachLeaveOnlyTheTitleBehind) {
  startHeadless();
  new GameStart;
  std::mt19937 random(90210);
  int victories = 0;
  int defeats = 0;
  for (int campaign = 0; campaign < 200; campaign++) {
    SCOPED_TRACE(campaign);
    bool strong = campaign % 4 == 0;
    Outcome outcome = playCampaign(random, strong, 3);
    ASSERT_NE(outcome, Outcome::UNFINISHED);
    if (strong) {
      EXPECT_EQ(outcome, Outcome::VICTORY);
    }
    (outcome == Outcome::VICTORY ? victories : defeats)++;
    ASSERT_NO_FATAL_FAILURE(expectOnlyTheTitle());
  }
  EXPECT_GE(victories, 50);
  EXPECT_GT(defeats, 0);
  EXPECT_EQ(log.count("Phase | phase Start Sevra's Battles created."), 200);
}

}  // namespace

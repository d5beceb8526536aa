/*
 * Runs the real game loop against plain-socket peers on loopback and checks which network events a
 * listener hears, in which frame, and when the loop logs its leftover-data warning. Time is
 * virtual, so a test decides what an event costs by advancing the clock in the listener's on_event
 * hook. A Stopper has to exist before run(), since its last step is what ends the loop. Results
 * come from the listener's notes and from the log, read by step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/network/NetworkManager.h>

#include "network/NetworkPeer.h"
#include "support/Engine.h"

namespace {

using ov::NetworkEventLabel;
using ovtest::Heard;
using ovtest::Listener;
using ovtest::message;
using ovtest::Peer;
using ovtest::Stopper;
using Lines = std::vector<std::string>;

// The full stop matters: the line that ends a run of warnings goes on with "in N frames." and so
// does not match this one.
const char* const RESIDUAL = "GameManager::run(): Warning! Residual network data.";

/// A started engine with networking on, under virtual time.
class NetworkLoopTest : public ovtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(startEngine("headless:true,\nnetworking:true,\n"), 0);
    ov::LogManager::getInstance().setFlush(true);
    listener = new Listener();
  }

  int countMessages(const std::string& wanted) const { return log.count(wanted); }

  int countAtStep(int step, const std::string& wanted) const {
    Lines at_step = log.messagesAtStep(step);
    return static_cast<int>(std::count(at_step.begin(), at_step.end(), wanted));
  }

  ov::NetworkManager& network = ov::NetworkManager::getInstance();
  Listener* listener = nullptr;
};

TEST_F(NetworkLoopTest, AcceptsAndDeliversEveryWholeMessageInTheFirstFrame) {
  ASSERT_EQ(network.listen(), 0);
  Peer peer(network.getServerPort());
  // The test leaves accept() to the loop. Both messages are sent before run(), each 4 length bytes
  // plus 3 letters, hence the 7 in the events below.
  peer.send(message("one") + message("two"));
  listener->take_messages = true;
  new Stopper(1);

  ov::GameManager::getInstance().run();
  EXPECT_EQ(listener->heard, (std::vector<Heard>{{NetworkEventLabel::ACCEPT, 0, 0},
                                                 {NetworkEventLabel::DATA, 0, 7},
                                                 {NetworkEventLabel::DATA, 0, 7}}));
  EXPECT_EQ(listener->bodies, (Lines{"one", "two"}));
  EXPECT_EQ(countMessages(RESIDUAL), 0);
}

TEST_F(NetworkLoopTest, AnUnreadMessageUsesUpTheDrainShareEveryFrameAndIsReportedOnce) {
  ASSERT_EQ(network.listen(), 0);
  Peer peer(network.getServerPort());
  ASSERT_EQ(network.accept(), 0);
  peer.send(message("unread"));
  // Delivery is asynchronous, so wait for all 10 bytes (4 + 6); otherwise the first frames could
  // find nothing to raise.
  ASSERT_TRUE(ovtest::eventually([&] { return network.isData(0) == 10; }));
  // Drops the ACCEPT raised by the direct accept() call above.
  listener->heard.clear();
  // Each event costs 1 ms. After six, 6 ms is still under 6.6, so a seventh is raised and uses up
  // the share.
  listener->on_event = [this](const ov::EventNetwork&) { time.advance(1000); };
  // Steps 0 to 59 make the 60 frames counted below.
  new Stopper(59);

  ov::GameManager::getInstance().run();
  EXPECT_EQ(countAtStep(0, RESIDUAL), 1);
  EXPECT_EQ(countMessages(RESIDUAL), 1);
  // 20% of a 33 ms frame is 6.6 ms: seven events of 1 ms each per frame.
  EXPECT_EQ(listener->heard, std::vector<Heard>(60 * 7, Heard{NetworkEventLabel::DATA, 0, 10}));
  EXPECT_EQ(network.isData(0), 10);

  ov::GameManager::getInstance().shutDown();
  EXPECT_EQ(countMessages("GameManager::run(): Warning! Residual network data in 60 frames."), 1)
      << "shutting down ends the run of warnings with its count";
}

TEST_F(NetworkLoopTest, AFloodingPeerIsReportedOnceWithItsCountWhenTheFloodIsDrained) {
  ASSERT_EQ(network.listen(), 0);
  Peer peer(network.getServerPort());
  ASSERT_EQ(network.accept(), 0);
  Lines flood;
  std::string bytes;
  // At seven messages a frame, 490 messages last for steps 0 to 69.
  for (int i = 0; i < 7 * 70; i++) {
    flood.push_back("flood " + std::to_string(i));
    bytes += message(flood.back());
  }
  peer.send(bytes);
  ASSERT_TRUE(ovtest::eventually([&] { return network.isData(0) == static_cast<int>(bytes.size()); }));
  listener->take_messages = true;
  listener->on_event = [this](const ov::EventNetwork&) { time.advance(1000); };
  // Leaves 80 frames after the flood for the closing line to appear; the pointer is kept to
  // shorten the second run.
  auto* stopper = new Stopper(149);

  ov::GameManager::getInstance().run();
  EXPECT_EQ(listener->bodies, flood);
  EXPECT_EQ(countAtStep(0, RESIDUAL), 1);
  EXPECT_EQ(countMessages(RESIDUAL), 1);
  // Seventy frames of seven messages each, the last of which used up its share too; a second
  // later (30 frames of 33 ms) the run of warnings ends.
  const std::string ended = "GameManager::run(): Warning! Residual network data in 70 frames.";
  EXPECT_EQ(countMessages(ended), 1);
  int ended_at = -1;
  for (int step = 0; step <= 149; step++)
    if (countAtStep(step, ended) == 1)
      ended_at = step;
  // Step 69 is the last with leftovers, so the line is due about step 99, with two steps of slack.
  EXPECT_GE(ended_at, 69 + 30);
  EXPECT_LE(ended_at, 69 + 32);

  stopper->last_step = 9;
  peer.send(message("again"));
  ov::GameManager::getInstance().run();
  EXPECT_EQ(listener->bodies.back(), "again");
  EXPECT_EQ(countMessages(RESIDUAL), 1) << "a message taken in its frame leaves nothing behind";
}

TEST_F(NetworkLoopTest, WithoutAListeningSocketTheLoopNeverAccepts) {
  new Stopper(2);
  ov::GameManager::getInstance().run();
  // An accept() from the loop would have logged the error that the direct call below produces.
  EXPECT_EQ(ovtest::networkLines(log.messages()), Lines{});

  EXPECT_EQ(network.accept(), -2);
  EXPECT_EQ(ovtest::networkLines(log.messages()),
            Lines{"NetworkManager::accept(): Error! Not setup as server."});
}

}  // namespace

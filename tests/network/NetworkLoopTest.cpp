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

  ov::NetworkManager& network = ov::NetworkManager::getInstance();
  Listener* listener = nullptr;
};

TEST_F(NetworkLoopTest, AcceptsAndDeliversEveryWholeMessageInTheFirstFrame) {
  ASSERT_EQ(network.listen(), 0);
  Peer peer(network.getServerPort());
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

TEST_F(NetworkLoopTest, AnUnreadMessageUsesUpTheDrainShareAndIsReportedEveryFrame) {
  ASSERT_EQ(network.listen(), 0);
  Peer peer(network.getServerPort());
  ASSERT_EQ(network.accept(), 0);
  peer.send(message("unread"));
  ASSERT_TRUE(ovtest::eventually([&] { return network.isData(0) == 10; }));
  listener->heard.clear();
  listener->on_event = [this](const ov::EventNetwork&) { time.advance(1000); };
  new Stopper(2);

  ov::GameManager::getInstance().run();
  for (int step = 0; step <= 2; step++) {
    Lines at_step = log.messagesAtStep(step);
    EXPECT_EQ(std::count(at_step.begin(), at_step.end(), RESIDUAL), 1) << "step " << step;
  }
  // 20% of a 33 ms frame is 6.6 ms: seven events of 1 ms each per frame.
  EXPECT_EQ(listener->heard, std::vector<Heard>(3 * 7, Heard{NetworkEventLabel::DATA, 0, 10}));
  EXPECT_EQ(network.isData(0), 10);
}

TEST_F(NetworkLoopTest, WithoutAListeningSocketTheLoopNeverAccepts) {
  new Stopper(2);
  ov::GameManager::getInstance().run();
  EXPECT_EQ(ovtest::networkLines(log.messages()), Lines{});

  EXPECT_EQ(network.accept(), -2);
  EXPECT_EQ(ovtest::networkLines(log.messages()),
            Lines{"NetworkManager::accept(): Error! Not setup as server."});
}

}  // namespace

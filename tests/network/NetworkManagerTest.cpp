/*
 * Calls the network manager directly, without the game loop, and compares return values, events
 * and log lines exactly. Tests connect plain-socket peers over loopback, accept them by hand, wait
 * until the bytes have arrived and only then ask for data events. A message is a four-byte length
 * that counts itself, followed by the body, so "hello" takes 9 bytes. Connections are known by
 * their index in a list, which shifts when an earlier one closes. The log is compared as a whole
 * list of network lines, so an unexpected one fails the test too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <orvik/core/LogManager.h>
#include <orvik/network/NetworkManager.h>
#include <orvik/platform/Socket.h>

#include "network/NetworkPeer.h"
#include "support/Engine.h"

namespace {

using ov::NetworkEventLabel;
using ovtest::eventually;
using ovtest::frame;
using ovtest::Heard;
using ovtest::Listener;
using ovtest::message;
using ovtest::Peer;
using Lines = std::vector<std::string>;
using Events = std::vector<Heard>;

const NetworkEventLabel ACCEPT = NetworkEventLabel::ACCEPT;
const NetworkEventLabel CLOSE = NetworkEventLabel::CLOSE;
const NetworkEventLabel DATA = NetworkEventLabel::DATA;

/// A started engine with networking, listening on a free loopback port, and one listener.
class NetworkManagerTest : public ovtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(startEngine("headless:true,\nnetworking:true,\n"), 0);
    ov::LogManager::getInstance().setFlush(true);
    ASSERT_EQ(network.listen(), 0);
    port = network.getServerPort();
    ASSERT_GT(port, 0);
    listener = new Listener();
  }

  /// A new peer, accepted as connection `index`.
  std::unique_ptr<Peer> connectPeer(int index) {
    // The connect completes against the listening socket's backlog before accept() is called, so
    // one thread can play both sides.
    auto peer = std::make_unique<Peer>(port);
    EXPECT_EQ(network.accept(), index);
    return peer;
  }

  // Waits up to a second, as loopback delivery is not immediate. A missing connection reports -1
  // and so runs into the timeout.
  bool arrived(int index, int bytes) {
    return eventually([&] { return network.isData(index) >= bytes; });
  }

  Lines networkLog() const { return ovtest::networkLines(log.messages()); }

  ov::NetworkManager& network = ov::NetworkManager::getInstance();
  int port = 0;
  Listener* listener = nullptr;
};

TEST_F(NetworkManagerTest, AcceptsUpToTheLimitAndTurnsAwayTheRest) {
  // Needed for the "New connection." lines; tests that accept peers without this setting expect a
  // log free of them.
  ov::LogManager::getInstance().setLogLevel(1);
  Peer first(port);
  EXPECT_EQ(network.accept(), 0);

  // Connecting succeeds even at the limit of 1, because the system completes it. The manager then
  // takes the connection and closes it, which seesEnd() confirms.
  Peer second(port);
  EXPECT_EQ(network.accept(), -1);
  EXPECT_EQ(network.getNumConnected(), 1);
  EXPECT_TRUE(second.seesEnd());

  network.setMaxSockets(2);
  Peer third(port);
  EXPECT_EQ(network.accept(), 1);
  // The same -1 as at the limit, but without a warning in the log.
  EXPECT_EQ(network.accept(), -1) << "nothing pending";

  EXPECT_EQ(listener->heard, (Events{{ACCEPT, 0, 0}, {ACCEPT, 1, 0}}));
  EXPECT_EQ(networkLog(),
            (Lines{"NetworkManager::accept(): New connection.",
                   "NetworkManager::accept(): Warning! accept() connection, but at limit (1).",
                   "\tUse NM.setMaxSockets() to change.", "NetworkManager::accept(): New connection."}));
}

TEST_F(NetworkManagerTest, RaisesDataOnlyForAWholeMessageAndLeavesItWaiting) {
  struct Case {
    const char* name;
    Lines chunks;
    // What genDataEvents() returns after each chunk, so this has as many entries as chunks.
    std::vector<int> results;
  };
  const std::vector<Case> cases = {
      {"three bytes of a length", {frame(10).substr(0, 3)}, {0}},
      {"length 10, six bytes, then the rest", {frame(10, "ab"), "cdef"}, {0, 1}},
      {"length 4, no body", {frame(4)}, {1}},
  };
  // A peer hangs up at the end of its pass, but its connection stays listed because nothing asks
  // for its events again. Each case therefore needs a slot of its own, and case n gets index n.
  network.setMaxSockets(static_cast<int>(cases.size()));
  for (int index = 0; index < static_cast<int>(cases.size()); index++) {
    const Case& c = cases[index];
    SCOPED_TRACE(c.name);
    auto peer = connectPeer(index);
    listener->heard.clear();
    int sent = 0;
    for (size_t chunk = 0; chunk < c.chunks.size(); chunk++) {
      peer->send(c.chunks[chunk]);
      sent += static_cast<int>(c.chunks[chunk].size());
      // Nothing takes bytes off the socket, so the wait is for the running total: 6 bytes, then 10
      // in the second case.
      ASSERT_TRUE(arrived(index, sent));
      EXPECT_EQ(network.genDataEvents(index), c.results[chunk]);
    }
    // The message stayed incomplete, so no event may have been raised.
    if (c.results.back() == 0) {
      EXPECT_TRUE(listener->heard.empty());
      continue;
    }
    EXPECT_EQ(network.genDataEvents(index), 1) << "an unread message is raised again";
    EXPECT_EQ(listener->heard, (Events{{DATA, index, sent}, {DATA, index, sent}}));
    EXPECT_EQ(network.isData(index), sent);
  }
  EXPECT_EQ(networkLog(), Lines{});
}

TEST_F(NetworkManagerTest, ReceiveTakesExactlyOneWholeMessage) {
  auto peer = connectPeer(0);
  listener->take_messages = true;
  // Claims 12 bytes but brings only 7: the length field and three letters.
  std::string partial = frame(12, "par");
  peer->send(message("hello") + message("world!") + partial);
  ASSERT_TRUE(arrived(0, 9 + 10 + 7));

  EXPECT_EQ(network.genDataEvents(0), 1);
  EXPECT_EQ(network.genDataEvents(0), 1);
  // Only the 7 bytes of the unfinished message are left, so there is nothing to raise.
  EXPECT_EQ(network.genDataEvents(0), 0);
  EXPECT_EQ(listener->bodies, (Lines{"hello", "world!"}));
  EXPECT_EQ(listener->heard, (Events{{ACCEPT, 0, 0}, {DATA, 0, 9}, {DATA, 0, 10}}));

  std::string body = "unchanged";
  // An incomplete message gives 0, leaves the caller's string alone and stays on the socket.
  EXPECT_EQ(network.receive(0, body), 0);
  EXPECT_EQ(body, "unchanged");
  EXPECT_EQ(network.isData(0), 7);
}

TEST_F(NetworkManagerTest, TwoEndsOfTheManagerTalkThroughSendAndReceive) {
  network.setMaxSockets(2);
  listener->take_messages = true;
  // Both ends live in the same list, hence the limit of 2: the connecting end takes index 0 and
  // the accepted end index 1. Only the accepted end raises an ACCEPT.
  int client = network.connect("127.0.0.1", port);
  ASSERT_EQ(client, 0);
  int server = network.accept();
  ASSERT_EQ(server, 1);

  EXPECT_EQ(network.send(client, "ping"), 0);
  ASSERT_TRUE(arrived(server, 8));
  EXPECT_EQ(network.genDataEvents(server), 1);

  // The explicit size keeps the zero byte and what follows; a plain literal would stop at "po".
  // The body must travel by length, not as a C string.
  std::string binary("po\0ng", 5);
  EXPECT_EQ(network.send(server, binary), 0);
  ASSERT_TRUE(arrived(client, 9));
  EXPECT_EQ(network.genDataEvents(client), 1);

  EXPECT_EQ(listener->bodies, (Lines{"ping", binary}));
  EXPECT_EQ(listener->heard, (Events{{ACCEPT, 1, 0}, {DATA, 1, 8}, {DATA, 0, 9}}));
  EXPECT_EQ(network.isData(client), 0);
  EXPECT_EQ(network.isData(server), 0);
}

TEST_F(NetworkManagerTest, SendRefusesAMessageOverTheMaximum) {
  auto peer = connectPeer(0);
  // A limit below 4 could not even hold the length field, so it is refused and the old value
  // stays.
  EXPECT_EQ(network.setMaxMessageSize(3), -1);
  EXPECT_EQ(network.getMaxMessageSize(), ov::DEFAULT_MAX_MESSAGE_SIZE);
  ASSERT_EQ(network.setMaxMessageSize(16), 0);

  // The limit counts the length field: 13 + 4 is 17 and refused, 12 + 4 is 16 and just fits. The
  // peer then receives the second message alone, so nothing of the first went out.
  EXPECT_EQ(network.send(0, std::string(13, 'x')), -1);
  EXPECT_EQ(network.send(0, std::string(12, 'y')), 0);
  EXPECT_EQ(peer->received(), frame(16, std::string(12, 'y')));
  EXPECT_EQ(networkLog(), (Lines{"NetworkManager::setMaxMessageSize(): Error! Size 3 below 4.",
                                 "NetworkManager::send(): Error! Message of 17 bytes over the limit (16)."}));
}

TEST_F(NetworkManagerTest, WhatAPeerCannotTakeYetIsQueuedAndReachesItInOrder) {
  auto peer = connectPeer(0);
  EXPECT_EQ(network.setMaxQueuedBytes(-1), -1);
  EXPECT_EQ(network.getMaxQueuedBytes(), ov::DEFAULT_MAX_QUEUED_BYTES);
  // Large enough for the queue to take what the socket buffers cannot, so that send() keeps
  // returning 0.
  ASSERT_EQ(network.setMaxQueuedBytes(64 * 1024 * 1024), 0);
  std::string expected;
  // Sends until something is queued, and at least ten messages; the bound of 2000 keeps the loop
  // from running on if nothing ever queues.
  for (int i = 0; network.getQueuedBytes(0) == 0 || i < 10; i++) {
    ASSERT_LT(i, 2000) << "the peer's buffers never filled";
    // The leading number makes each body different, so a lost or swapped message shows in the
    // final comparison.
    std::string body = std::to_string(i) + std::string(60000, static_cast<char>('a' + i % 26));
    ASSERT_EQ(network.send(0, body), 0);
    expected += message(body);
  }

  std::string received;
  ASSERT_TRUE(eventually([&] {
    // Queued bytes can only move once the peer has made room by reading, and both sides share this
    // thread, so the two steps must alternate.
    network.sendQueued();
    received += peer->received();
    return received.size() >= expected.size();
  }));
  EXPECT_EQ(received, expected);
  EXPECT_EQ(network.getQueuedBytes(0), 0);
  EXPECT_EQ(network.getQueuedBytes(1), -1);
  EXPECT_EQ(networkLog(), (Lines{"NetworkManager::setMaxQueuedBytes(): Error! Limit -1 below 0."}));
}

TEST_F(NetworkManagerTest, ConnectToAClosedPortFails) {
  // Port 0 lets the system pick a free port; closing the socket again leaves a port number on
  // which nobody listens.
  int unused = ov::platform::openListeningSocket("127.0.0.1", 0);
  int closed_port = ov::platform::localPort(unused);
  ov::platform::closeSocket(unused);

  EXPECT_EQ(network.connect("127.0.0.1", closed_port), -1);
  EXPECT_EQ(network.connect("not an address", port), -1);
  EXPECT_EQ(network.getNumConnected(), 0);
  EXPECT_EQ(networkLog(),
            (Lines{"NetworkManager::connect(): Error! connect() returned:", "\t111 - Connection refused",
                   "NetworkManager::connect(): Error! connect() returned:", "\t22 - Invalid argument"}));
}

TEST_F(NetworkManagerTest, AHostileLengthCutsThePeerOffWithoutAnEvent) {
  ASSERT_EQ(network.setMaxMessageSize(64), 0);
  Lines expected_log;
  // Covers a negative length, zero, one below the minimum of 4, one above the limit of 64, and the
  // largest value, where any addition would overflow.
  for (int32_t length : {-5, 0, 3, 65, INT_MAX}) {
    SCOPED_TRACE(length);
    // Index 0 is free again each time because the previous pass ended with its connection closed.
    auto peer = connectPeer(0);
    listener->heard.clear();
    peer->send(frame(length, "abcd"));
    ASSERT_TRUE(arrived(0, 8));

    EXPECT_EQ(network.genDataEvents(0), -1);
    // CLOSE is the only event: the bad length must not reach listeners as DATA.
    EXPECT_EQ(listener->heard, (Events{{CLOSE, 0, 0}}));
    EXPECT_EQ(network.getNumConnected(), 0);
    EXPECT_TRUE(peer->seesEnd());
    expected_log.push_back("NetworkManager::genDataEvents(): Error! Message length " +
                           std::to_string(length) + " out of range (4 to 64). Closing connection 0.");
  }
  auto peer = connectPeer(0);
  peer->send(frame(-1));
  ASSERT_TRUE(arrived(0, 4));
  std::string body;
  // receive() checks the length itself, so a caller that skips genDataEvents() gets the same
  // cut-off, logged under its own name.
  EXPECT_EQ(network.receive(0, body), -1);
  EXPECT_EQ(network.getNumConnected(), 0);
  expected_log.push_back(
      "NetworkManager::receive(): Error! Message length -1 out of range (4 to 64). Closing connection 0.");
  EXPECT_EQ(networkLog(), expected_log);
}

TEST_F(NetworkManagerTest, CloseRaisesCloseWhileListedThenMovesTheRestDown) {
  network.setMaxSockets(2);
  auto first = connectPeer(0);
  auto second = connectPeer(1);
  listener->heard.clear();
  int listed_during_close = -1;
  // Records the count while the CLOSE event is being handled; 2 shows that the connection is still
  // listed then.
  listener->on_event = [&](const ov::EventNetwork&) { listed_during_close = network.getNumConnected(); };

  EXPECT_EQ(network.close(2), -1);
  EXPECT_EQ(network.close(0), 0);
  EXPECT_EQ(listed_during_close, 2);
  EXPECT_EQ(network.getNumConnected(), 1);
  EXPECT_TRUE(first->seesEnd());

  second->send(message("b"));
  // The second peer was index 1 and has moved down to 0, where its 5 bytes now show up.
  ASSERT_TRUE(arrived(0, 5));
  EXPECT_EQ(network.genDataEvents(0), 1);
  EXPECT_EQ(listener->heard, (Events{{CLOSE, 0, 0}, {DATA, 0, 5}}));
  EXPECT_EQ(networkLog(), Lines{"NetworkManager::close(): sock_index (2) out of range."});
}

TEST_F(NetworkManagerTest, ACloseHandlerMayCloseAnEarlierConnection) {
  network.setMaxSockets(2);
  auto first = connectPeer(0);
  auto second = connectPeer(1);
  listener->heard.clear();
  // The inner close(0) runs while connection 1 is still listed and shifts it down to 0, so the
  // outer close cannot rely on its old index. The check for index 1 keeps the inner CLOSE from
  // closing again.
  listener->on_event = [&](const ov::EventNetwork& event) {
    if (event.getSocketIndex() == 1)
      network.close(0);
  };

  EXPECT_EQ(network.close(1), 0);
  EXPECT_EQ(listener->heard, (Events{{CLOSE, 1, 0}, {CLOSE, 0, 0}}));
  EXPECT_EQ(network.getNumConnected(), 0);
  EXPECT_TRUE(first->seesEnd());
  EXPECT_TRUE(second->seesEnd());
  EXPECT_EQ(networkLog(), Lines{});
}

TEST_F(NetworkManagerTest, ShutDownClosesEveryConnectionAndStopsListening) {
  network.setMaxSockets(2);
  auto first = connectPeer(0);
  auto second = connectPeer(1);
  listener->heard.clear();

  network.shutDown();
  // Both events carry index 0: once the first connection is gone, the second moves down into its
  // place.
  EXPECT_EQ(listener->heard, (Events{{CLOSE, 0, 0}, {CLOSE, 0, 0}}));
  EXPECT_EQ(network.getNumConnected(), 0);
  EXPECT_FALSE(network.isServer());
  EXPECT_TRUE(first->seesEnd());
  EXPECT_TRUE(second->seesEnd());
  // A refused connect shows that the listening socket is closed as well.
  EXPECT_LT(ov::platform::connectSocket("127.0.0.1", port, 1000), 0);
}

TEST_F(NetworkManagerTest, APeerThatHangsUpIsClosedAfterItsLastMessage) {
  auto peer = connectPeer(0);
  listener->take_messages = true;
  peer->send(message("bye"));
  // Bytes sent before the hang-up stay readable, so the message must still be delivered before the
  // close is noticed.
  peer->close();
  ASSERT_TRUE(arrived(0, 7));

  EXPECT_EQ(network.genDataEvents(0), 1);
  // The hang-up may arrive later than the data, hence the polling. The call that finds the end
  // closes the connection and returns 0, and an orderly hang-up logs nothing.
  EXPECT_TRUE(eventually([&] { return network.genDataEvents(0) == 0 && network.getNumConnected() == 0; }));
  EXPECT_EQ(listener->bodies, Lines{"bye"});
  EXPECT_EQ(listener->heard, (Events{{ACCEPT, 0, 0}, {DATA, 0, 7}, {CLOSE, 0, 0}}));
  EXPECT_EQ(networkLog(), Lines{});
}

TEST_F(NetworkManagerTest, OperationsOnAMissingConnectionFail) {
  std::string body;
  EXPECT_EQ(network.isData(0), -1);
  // Unlike its neighbours, this call treats a missing connection as having no events: it returns 0
  // and adds no line to the log checked below.
  EXPECT_EQ(network.genDataEvents(0), 0);
  EXPECT_EQ(network.send(0, "x"), -1);
  EXPECT_EQ(network.receive(-1, body), -1);
  EXPECT_EQ(network.close(0), -1);
  // SetUp() is already listening, so a second listen() is refused.
  EXPECT_EQ(network.listen(), -1);
  EXPECT_EQ(networkLog(), (Lines{"NetworkManager::isData(): Error! Sock index 0 not connected.",
                                 "NetworkManager::send(): Error! Sock index 0 not connected.",
                                 "NetworkManager::receive(): Error! Sock index -1 not connected.",
                                 "NetworkManager::close(): sock_index (0) out of range.",
                                 "NetworkManager::listen(): Error! Already set up as server."}));
}

TEST_F(NetworkManagerTest, AcceptsInterestInTheFourNetworkTypesOnly) {
  for (const std::string& type :
       {ov::NETWORK_EVENT, ov::KEYBOARD_NETWORK_EVENT, ov::MOUSE_NETWORK_EVENT, ov::CUSTOM_NETWORK_EVENT})
    EXPECT_TRUE(network.isValid(type)) << type;
  // A step event is a real engine event, but not one this manager raises, so interest in it is
  // refused and logged.
  EXPECT_FALSE(network.isValid("ov-step"));
  EXPECT_EQ(networkLog(), Lines{"NetworkManager::isValid(): Error! NetworkManager does not handle ov-step."});
}

}  // namespace

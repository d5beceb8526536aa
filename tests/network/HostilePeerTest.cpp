/*
 * Puts the network side of the engine up against peers that crowd it, vanish, send bad lengths or
 * never read, over real sockets but under virtual time. The Peer objects act from outside, while
 * the engine accepts, reads and closes only as the test runs frames. The Listener records the
 * events and message bodies that reach the game, and the tests compare these records and the log
 * with what was sent. Most tests end by comparing the count of open descriptors with `baseline`,
 * so a socket left open on either side shows up.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/network/NetworkManager.h>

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
using ovtest::Stopper;
using Lines = std::vector<std::string>;
using Events = std::vector<Heard>;

const NetworkEventLabel ACCEPT = NetworkEventLabel::ACCEPT;
const NetworkEventLabel CLOSE = NetworkEventLabel::CLOSE;

// Listing the directory opens a descriptor that is counted as well. This happens in each call, so
// two counts can be compared but neither is exact by itself.
int openDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    count++;
  return count;
}

/// Lowers the process's limit of open descriptors to those open now, so that opening one more
/// fails, and puts the limit back when it goes.
class DescriptorLimit {
 public:
  DescriptorLimit() {
    EXPECT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // dup() returns the lowest free number, and the limit is one above the highest number allowed.
    // With 0 to 9 open it returns 10, and a limit of 10 leaves no number free. Closing any
    // descriptor while the limit holds would free one again.
    int lowest_free = dup(0);
    close(lowest_free);
    rlimit lowered = saved;
    lowered.rlim_cur = static_cast<rlim_t>(lowest_free);
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    // Proves that the limit works before a test relies on it.
    EXPECT_EQ(dup(0), -1);
  }
  ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved); }
  DescriptorLimit(const DescriptorLimit&) = delete;
  DescriptorLimit& operator=(const DescriptorLimit&) = delete;

 private:
  rlimit saved{};
};

/// Does `action` with the step count of every step while it is set.
class EveryStep : public ov::Object {
 public:
  explicit EveryStep(std::function<void(int)> new_action) : action(std::move(new_action)) {
    EXPECT_EQ(registerInterest(ov::STEP_EVENT), 0);
  }

  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() != ov::STEP_EVENT || !action)
      return 0;
    // The cast is sound because the type was checked above.
    action(static_cast<const ov::EventStep*>(p_e)->getStepCount());
    return 1;
  }

  // Open to the test so that it can be cleared: an action that captures a test's local variables
  // must not run after they are gone.
  std::function<void(int)> action;
};

/// A listening engine under virtual time whose game loop drains the network, with a listener
/// that takes every message off its socket. `baseline` is the number of open descriptors
/// once all that is set up.
class HostilePeerTest : public ovtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(startEngine("headless:true,\nnetworking:true,\n"), 0);
    ov::LogManager::getInstance().setLogLevel(0);
    ASSERT_EQ(network.listen(), 0);
    port = network.getServerPort();
    listener = new Listener(true);
    stopper = new Stopper(0);
    // Counted last, so that the listening socket and whatever the engine keeps open are part of
    // it.
    baseline = openDescriptors();
  }

  void runFrames(int count) {
    // Steps count from 0, so `count` frames end with step count - 1: runFrames(1) stops after step
    // 0.
    stopper->last_step = count - 1;
    ov::GameManager::getInstance().run();
  }

  /// Runs frames until the engine holds no connection; false when it still holds one after a
  /// second of real time.
  bool framesUntilAllClosed() {
    // The frames have to run inside the wait, because the engine notices a closed peer only in its
    // game loop.
    return eventually([this] {
      runFrames(1);
      return network.getNumConnected() == 0;
    });
  }

  /// One connection accepted by the game loop, as index 0.
  std::unique_ptr<Peer> acceptedPeer() {
    // The system completes the connection while it waits in the listen queue, so the peer can
    // connect before a frame has run. The count checked below is 1 only if no other connection was
    // open.
    auto peer = std::make_unique<Peer>(port);
    runFrames(1);
    EXPECT_EQ(network.getNumConnected(), 1);
    return peer;
  }

  int heardOf(NetworkEventLabel label) const {
    return static_cast<int>(std::count_if(listener->heard.begin(), listener->heard.end(),
                                          [label](const Heard& heard) { return heard.label == label; }));
  }

  ov::NetworkManager& network = ov::NetworkManager::getInstance();
  int port = 0;
  int baseline = 0;
  Listener* listener = nullptr;
  Stopper* stopper = nullptr;
};

TEST_F(HostilePeerTest, AThousandPeersBeyondTheLimitAreTurnedAwayAndLeaveNothingOpen) {
  ov::LogManager::getInstance().setLogLevel(1);
  network.setMaxSockets(2);
  Peer first(port);
  Peer second(port);
  runFrames(2);
  ASSERT_EQ(network.getNumConnected(), 2);

  // 20 batches of 50 make the 1000 refusals counted below. Working in batches keeps the number of
  // descriptors open at one time small.
  for (int batch = 0; batch < 20; batch++) {
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < 50; i++)
      peers.push_back(std::make_unique<Peer>(port));
    runFrames(50);
    for (const auto& peer : peers)
      ASSERT_TRUE(peer->seesEnd()) << "batch " << batch;
  }
  EXPECT_EQ(network.getNumConnected(), 2);
  EXPECT_EQ(log.count("NetworkManager::accept(): Warning! accept() connection, but at limit (2)."), 1000);
  EXPECT_EQ(log.count("\tUse NM.setMaxSockets() to change."), 1000);
  EXPECT_EQ(openDescriptors(), baseline + 4) << "two connections, each with its peer's end";

  first.close();
  second.close();
  ASSERT_TRUE(framesUntilAllClosed());
  // The second connection also closes as index 0: once the first is gone, it moves down from index
  // 1.
  EXPECT_EQ(listener->heard, (Events{{ACCEPT, 0, 0}, {ACCEPT, 1, 0}, {CLOSE, 0, 0}, {CLOSE, 0, 0}}));
  EXPECT_EQ(openDescriptors(), baseline);
}

TEST_F(HostilePeerTest, OutOfDescriptorsTheFailedAcceptsAreLoggedOnceWithTheirCount) {
  // Frames run first, so that the undefined-behaviour sanitizer has checked their calls while it
  // still has descriptors to check memory with.
  runFrames(2);
  // Has to connect before the limit is lowered, since its own socket needs a descriptor.
  Peer waiting(port);
  {
    DescriptorLimit limit;
    // The connection stays in the listen queue, so accept() fails again in each of the 60 frames.
    // Only the first failure is logged now; the others wait for the summary checked at the end.
    runFrames(60);
  }
  EXPECT_EQ(network.getNumConnected(), 0);
  const Lines failed = {"NetworkManager::accept(): Error! accept() returned:", "\t24 - Too many open files"};
  EXPECT_EQ(ovtest::networkLines(log.messages()), failed);

  // The connection that waited is taken in the next frame; a second later the run of
  // failures ends with its count.
  runFrames(40);
  EXPECT_EQ(listener->heard, (Events{{ACCEPT, 0, 0}}));
  Lines expected = failed;
  expected.push_back("NetworkManager::accept(): Error! accept() failed 60 times (error 24).");
  EXPECT_EQ(ovtest::networkLines(log.messages()), expected);
}

TEST_F(HostilePeerTest, MessagesLongerThanTheSocketsBuffersArriveWholeUpToTheLimit) {
  const int limit = 16 * 1024 * 1024;
  ASSERT_EQ(network.setMaxMessageSize(limit), 0);
  auto peer = acceptedPeer();
  std::mt19937 random(34);
  // The first length is 256 KiB of body plus the 4 bytes of the length field; the last is the
  // largest message allowed.
  for (int length : {262148, 4 * 1024 * 1024 + 7, limit}) {
    SCOPED_TRACE(length);
    std::string body(static_cast<size_t>(length - ov::LENGTH_BYTES), '\0');
    for (char& byte : body)
      byte = static_cast<char>(random());
    listener->heard.clear();
    listener->bodies.clear();
    // Sending needs a thread of its own: a message larger than the socket buffers cannot be sent
    // in full until the frames below have read part of it.
    std::thread sender([&] { peer->send(message(body), 20000); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (listener->bodies.empty() && std::chrono::steady_clock::now() < deadline)
      runFrames(1);
    // Joined before any fatal check, because returning with the thread still running would end the
    // program.
    sender.join();

    EXPECT_EQ(listener->heard, (Events{{ov::NetworkEventLabel::DATA, 0, length}}));
    ASSERT_EQ(listener->bodies.size(), 1u);
    // Compared by hand, since EXPECT_EQ would print up to 16 MiB of random bytes on a failure.
    EXPECT_TRUE(listener->bodies[0] == body) << "the body arrived changed";
  }
  EXPECT_EQ(network.getNumConnected(), 1);
  EXPECT_EQ(ovtest::networkLines(log.messages()), Lines{});
}

TEST_F(HostilePeerTest, APeerThatVanishesInTheMiddleOfAMessageIsClosedOnce) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The lengths include the 4 bytes of the length field: half a message is 4 + 48 = 52 of 100
  // bytes, and the last case stops after 6 of 12.
  const Case cases[] = {
      {"three bytes of a length field", frame(10).substr(0, 3)},
      {"a length field alone", frame(100)},
      {"half a message", frame(100, std::string(48, 'x'))},
      {"a whole message and half the next", message("whole") + frame(12, "ab")},
  };
  for (const Case& vanishing : cases) {
    SCOPED_TRACE(vanishing.name);
    listener->heard.clear();
    listener->bodies.clear();
    auto peer = acceptedPeer();
    peer->send(vanishing.bytes);
    peer->close();

    ASSERT_TRUE(framesUntilAllClosed());
    EXPECT_EQ(heardOf(ACCEPT), 1);
    EXPECT_EQ(heardOf(CLOSE), 1);
    EXPECT_EQ(openDescriptors(), baseline);
  }
  // The bodies are cleared before each case, so this looks at the last one: its whole message must
  // be delivered although the next breaks off. A vanished peer is no error, so nothing is logged.
  EXPECT_EQ(listener->bodies, Lines{"whole"});
  EXPECT_EQ(ovtest::networkLines(log.messages()), Lines{});
}

/// What a peer sends on one connection, and what the engine must make of it: the bodies of
/// the whole messages before the first bad length field or unfinished message, and whether a
/// bad length field cuts the connection off.
struct Stream {
  std::string bytes;
  Lines bodies;
  bool bad_length = false;
  // The refused length, which the log must quote; it means something only when bad_length is set.
  int32_t length = 0;
};

/// Up to four messages of random kinds: well formed, with a length field outside 4 to
/// `max_size`, or unfinished (always the last).
Stream randomStream(std::mt19937& random, int max_size) {
  // Of the six kinds, 0 to 2 are well formed, 3 has a bad length, and 4 and 5 are unfinished.
  std::uniform_int_distribution<int> kinds(0, 5);
  std::uniform_int_distribution<int> sizes(0, 40);
  std::uniform_int_distribution<int> bytes(0, 255);
  auto randomBytes = [&](int count) {
    std::string text;
    for (int i = 0; i < count; i++)
      text += static_cast<char>(bytes(random));
    return text;
  };
  Stream stream;
  bool ended = false;
  int messages = std::uniform_int_distribution<int>(1, 4)(random);
  for (int i = 0; i < messages && !ended; i++) {
    int kind = kinds(random);
    if (kind <= 2) {
      std::string body = randomBytes(sizes(random));
      stream.bytes += message(body);
      stream.bodies.push_back(body);
    } else if (kind == 3) {
      // One candidate each for a negative length, one too short to hold its own field, and one
      // above the maximum.
      const int32_t bad[] = {std::uniform_int_distribution<int32_t>(INT_MIN, -1)(random),
                             std::uniform_int_distribution<int32_t>(0, 3)(random),
                             std::uniform_int_distribution<int32_t>(max_size + 1, INT_MAX)(random)};
      stream.length = bad[std::uniform_int_distribution<int>(0, 2)(random)];
      stream.bytes += frame(stream.length, randomBytes(sizes(random)));
      stream.bad_length = true;
      // After a bad length nobody can tell where the next message starts, so the stream ends here
      // and its body is not among the expected ones.
      ended = true;
    } else {
      // The length is 8 to 48, but at most 4 + 3 = 7 bytes exist to be sent, so the message is
      // always short by at least one.
      std::string unfinished = frame(sizes(random) + 8, randomBytes(3));
      stream.bytes +=
          unfinished.substr(0, std::uniform_int_distribution<size_t>(1, unfinished.size())(random));
      ended = true;
    }
  }
  return stream;
}

TEST_F(HostilePeerTest, RandomLengthFieldsAreDeliveredOrCutOffAndEveryConnectionClosesOnce) {
  std::mt19937 random(7471);
  const int max_size = network.getMaxMessageSize();
  Lines expected_log;
  Lines expected_bodies;
  for (int connection = 0; connection < 300; connection++) {
    SCOPED_TRACE(connection);
    Stream stream = randomStream(random, max_size);
    bool vanishes = random() % 2 == 0;
    auto peer = acceptedPeer();
    peer->send(stream.bytes);
    if (vanishes)
      peer->close();
    // Each stream holds at least one byte, so this wait ends once data reaches the engine's
    // socket. Without it the two frames could run too early and see nothing.
    ASSERT_TRUE(eventually([&] { return network.getNumConnected() == 0 || network.isData(0) >= 1; }));
    runFrames(2);

    if (stream.bad_length || vanishes) {
      ASSERT_TRUE(framesUntilAllClosed());
    } else {
      EXPECT_EQ(network.getNumConnected(), 1) << "a peer that is still there keeps its connection";
      // Closing from this side gives the CLOSE event counted below and leaves the next peer to
      // become index 0 again.
      network.close(0);
    }
    if (stream.bad_length)
      expected_log.push_back("NetworkManager::genDataEvents(): Error! Message length " +
                             std::to_string(stream.length) + " out of range (4 to " +
                             std::to_string(max_size) + "). Closing connection 0.");
    expected_bodies.insert(expected_bodies.end(), stream.bodies.begin(), stream.bodies.end());
    // `heard` is never cleared in this test, so the totals grow by exactly one per connection; a
    // second CLOSE would show at once.
    ASSERT_EQ(heardOf(ACCEPT), connection + 1);
    ASSERT_EQ(heardOf(CLOSE), connection + 1);
  }
  EXPECT_EQ(listener->bodies, expected_bodies);
  EXPECT_EQ(ovtest::networkLines(log.messages()), expected_log);
  EXPECT_EQ(openDescriptors(), baseline);
}

TEST_F(HostilePeerTest, APeerThatNeverReadsIsCutOffPastItsQueueWhileTheOthersGetTheirData) {
  // Each frame sends a megabyte to a peer that never reads and a message to one that does,
  // until 100 MB have gone the non-reader's way or it has been cut off.
  network.setMaxSockets(2);
  auto sink = acceptedPeer();
  auto reader = std::make_unique<Peer>(port);
  runFrames(1);
  ASSERT_EQ(network.getNumConnected(), 2);
  const int limit = network.getMaxQueuedBytes();
  // Leaves space for the length field, so that each message to the sink has the largest size
  // allowed.
  const std::string chunk(network.getMaxMessageSize() - ov::LENGTH_BYTES, 's');
  const long long total = 100LL * 1024 * 1024;
  long long offered = 0;
  int sink_index = 0;
  int reader_index = 1;
  // When the sink is closed, the reader moves down from index 1 to 0, and the sends must follow
  // it. With sink_index at -1, a later close of the reader no longer matches.
  listener->on_event = [&](const ov::EventNetwork& event) {
    if (event.getLabel() == CLOSE && event.getSocketIndex() == sink_index) {
      sink_index = -1;
      reader_index = 0;
    }
  };
  std::vector<std::string> sent_to_reader;
  std::string read_by_reader;
  std::chrono::steady_clock::duration longest_send{};
  std::chrono::steady_clock::duration longest_frame{};
  auto* sender = new EveryStep([&](int step) {
    auto frame_start = std::chrono::steady_clock::now();
    for (int i = 0; i < 16 && sink_index >= 0 && offered < total; i++) {
      auto start = std::chrono::steady_clock::now();
      network.send(sink_index, chunk);
      longest_send = std::max(longest_send, std::chrono::steady_clock::now() - start);
      offered += static_cast<long long>(chunk.size());
      // Asked again because send() itself may cut the connection off, and the CLOSE event then
      // sets the index to -1.
      if (sink_index >= 0) {
        EXPECT_LE(network.getQueuedBytes(sink_index), limit);
      }
    }
    sent_to_reader.push_back("step " + std::to_string(step) + std::string(20000, '.'));
    EXPECT_EQ(network.send(reader_index, sent_to_reader.back()), 0);
    EXPECT_LE(network.getQueuedBytes(reader_index), limit);
    longest_frame = std::max(longest_frame, std::chrono::steady_clock::now() - frame_start);
  });
  for (int frames = 0; frames < 100 && sink_index >= 0; frames++) {
    runFrames(1);
    // The reader must be emptied every frame, or its own queue would grow like the sink's.
    read_by_reader += reader->received();
  }
  // The action refers to local variables and would go on sending during the frames below, adding
  // to what the reader should receive.
  sender->action = nullptr;

  EXPECT_EQ(sink_index, -1) << "the non-reader was not cut off after " << offered << " bytes";
  EXPECT_LT(offered, total);
  // The number of waiting bytes is left open, since it depends on how much the system's buffers
  // took in before.
  const std::regex cut_off(
      "NetworkManager::send\\(\\): Error! Connection 0 is not reading: [0-9]+ bytes would wait to be sent, "
      "over "
      "the limit \\(" +
      std::to_string(limit) + "\\)\\. Closing connection 0\\.");
  std::vector<std::string> messages = log.messages();
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                          [&](const std::string& line) { return std::regex_match(line, cut_off); }),
            1);
  EXPECT_EQ(listener->heard, (Events{{ACCEPT, 0, 0}, {ACCEPT, 1, 0}, {CLOSE, 0, 0}}));
  // What reached the sink's side before the cut has to be read first; only then does the end of
  // the connection show.
  while (!sink->received().empty()) {
  }
  ASSERT_TRUE(sink->seesEnd());

  std::string expected;
  for (const std::string& body : sent_to_reader)
    expected += message(body);
  // Part of the reader's data may still be queued in the engine, so frames go on until all of it
  // has arrived. Comparing the whole stream then shows lost, repeated and misplaced bytes alike.
  ASSERT_TRUE(eventually([&] {
    runFrames(1);
    read_by_reader += reader->received();
    return read_by_reader.size() >= expected.size();
  }));
  EXPECT_EQ(read_by_reader, expected);
  // The times are printed but not checked, because they depend on the machine.
  std::cout << "Sent " << offered
            << " bytes to the non-reader before it was cut off; in real time, the longest "
            << "send took " << std::chrono::duration<double, std::milli>(longest_send).count()
            << " ms and the longest frame's sends "
            << std::chrono::duration<double, std::milli>(longest_frame).count() << " ms\n";

  // Closes the peers' ends first; the engine then drops the reader's connection, and the
  // descriptors must be back at the baseline.
  sink.reset();
  reader.reset();
  ASSERT_TRUE(framesUntilAllClosed());
  EXPECT_EQ(openDescriptors(), baseline);
}

}  // namespace

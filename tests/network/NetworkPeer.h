#ifndef OV_TEST_NETWORK_PEER_H
#define OV_TEST_NETWORK_PEER_H

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <orvik/core/EventNetwork.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/network/NetworkManager.h>
#include <orvik/platform/Socket.h>
#include <orvik/world/Object.h>

namespace ovtest {

/// Waits, for a second at most, until `done` holds.
inline bool eventually(const std::function<bool()>& done) {
  for (int tries = 0; tries < 1000; tries++) {
    if (done())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

/// The raw bytes of a message whose length field says `length`, followed by `body`.
inline std::string frame(int32_t length, const std::string& body = "") {
  return std::string(reinterpret_cast<const char*>(&length), sizeof(length)) + body;
}

/// A well-formed message carrying `body`.
inline std::string message(const std::string& body) {
  return frame(static_cast<int32_t>(body.size()) + 4, body);
}

/// The other end of a connection, speaking raw bytes on a plain socket.
class Peer {
 public:
  explicit Peer(int port) : socket(ov::platform::connectSocket("127.0.0.1", port, 1000)) {
    EXPECT_GE(socket, 0) << "cannot connect to port " << port;
  }
  ~Peer() {
    if (socket >= 0)
      ov::platform::closeSocket(socket);
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  void send(const std::string& bytes, int timeout_ms = 1000) const {
    EXPECT_EQ(ov::platform::sendSocket(socket, bytes.data(), static_cast<int>(bytes.size()), timeout_ms),
              static_cast<int>(bytes.size()));
  }

  void close() {
    ov::platform::closeSocket(socket);
    socket = -1;
  }

  /// Whether the other side has closed the connection (after taking off what it sent).
  bool seesEnd() const {
    return eventually([this] {
      char byte = 0;
      int got = ov::platform::peekSocket(socket, &byte, 1);
      if (got > 0)
        ov::platform::receiveSocket(socket, &byte, 1);
      return got == 0;
    });
  }

  /// Everything that has arrived so far.
  std::string received() const {
    std::string bytes(static_cast<size_t>(std::max(ov::platform::bytesReadable(socket), 0)), '\0');
    bytes.resize(static_cast<size_t>(
        ov::platform::receiveSocket(socket, bytes.data(), static_cast<int>(bytes.size()))));
    return bytes;
  }

 private:
  int socket;
};

/// What one network event said.
struct Heard {
  ov::NetworkEventLabel label;
  int index;
  int bytes;
  bool operator==(const Heard& other) const {
    return label == other.label && index == other.index && bytes == other.bytes;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Heard& heard) {
  return out << "{label " << static_cast<int>(heard.label) << ", index " << heard.index << ", bytes "
             << heard.bytes << "}";
}

/// An object that notes every network event and, when asked to, answers each DATA event by
/// taking the message off the socket.
class Listener : public ov::Object {
 public:
  explicit Listener(bool take = false) : take_messages(take) {
    EXPECT_EQ(registerInterest(ov::NETWORK_EVENT), 0);
  }

  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() != ov::NETWORK_EVENT)
      return 0;
    const auto* p_network = static_cast<const ov::EventNetwork*>(p_e);
    heard.push_back({p_network->getLabel(), p_network->getSocketIndex(), p_network->getBytes()});
    if (on_event)
      on_event(*p_network);
    if (take_messages && p_network->getLabel() == ov::NetworkEventLabel::DATA) {
      std::string body;
      int taken = ov::NetworkManager::getInstance().receive(p_network->getSocketIndex(), body);
      bodies.push_back(taken == p_network->getBytes() ? body
                                                      : "(receive returned " + std::to_string(taken) + ")");
    }
    return 1;
  }

  bool take_messages;
  std::vector<Heard> heard;
  std::vector<std::string> bodies;
  std::function<void(const ov::EventNetwork&)> on_event;
};

/// Ends the game loop in the frame numbered `last_step` (each run counts from 0).
class Stopper : public ov::Object {
 public:
  explicit Stopper(int last) : last_step(last) { EXPECT_EQ(registerInterest(ov::STEP_EVENT), 0); }

  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() != ov::STEP_EVENT)
      return 0;
    if (static_cast<const ov::EventStep*>(p_e)->getStepCount() >= last_step)
      ov::GameManager::getInstance().setGameOver(true);
    return 1;
  }

  int last_step;
};

/// The log's messages that come from the network manager, with their indented follow-ups.
inline std::vector<std::string> networkLines(const std::vector<std::string>& messages) {
  std::vector<std::string> result;
  for (const std::string& line : messages)
    if (line.rfind("NetworkManager::", 0) == 0 || line.rfind("\t", 0) == 0)
      result.push_back(line);
  return result;
}

}  // namespace ovtest

#endif

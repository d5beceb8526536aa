// Bytes written by a peer on the loopback address, drained by the game loop. The first byte
// chooses how the input is played: whether the engine's handler takes messages off the
// socket (when it does not, each event costs a millisecond, so the drain's share of the frame
// runs out), whether the peer closes its end afterwards, and where the bytes are cut in two
// writes with a frame between them. Each connection must end with one CLOSE event and every
// DATA event must announce a length within the manager's limits. A message taken is text that
// a game would draw: it decodes to one character per code point or malformed sequence, each
// a scalar value, and what it decodes to encodes back to the message when it was UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <orvik/core/EventNetwork.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/Utf8.h>
#include <orvik/network/NetworkManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/platform/Socket.h>
#include <orvik/platform/VirtualTimeSource.h>
#include <orvik/world/Object.h>

#include "FuzzInput.h"

namespace {

using ovfuzz::check;

ov::VirtualTimeSource virtual_time;

/// Ends every run of the game loop after its first frame.
class OneFrame : public ov::Object {
 public:
  OneFrame() { registerInterest(ov::STEP_EVENT); }
  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() != ov::STEP_EVENT)
      return 0;
    ov::GameManager::getInstance().setGameOver(true);
    return 1;
  }
};

void checkText(const std::string& message) {
  std::u32string characters = ov::decodeUtf8(message);
  check(characters.size() == ov::utf8Length(message) && characters.size() <= message.size(),
        "one character per code point or malformed sequence");
  bool scalar = true;
  for (char32_t character : characters)
    scalar = scalar && ov::isScalarValue(character);
  check(scalar, "every character a scalar value");
  size_t byte = 0;
  size_t before = 0;
  bool well_formed = !ov::findMalformedUtf8(message, byte, before);
  check(!well_formed || ov::encodeUtf8(characters) == message, "UTF-8 encodes back to itself");
}

class Receiver : public ov::Object {
 public:
  Receiver() { registerInterest(ov::NETWORK_EVENT); }

  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() != ov::NETWORK_EVENT)
      return 0;
    const auto* p_network = static_cast<const ov::EventNetwork*>(p_e);
    ov::NetworkManager& network = ov::NetworkManager::getInstance();
    switch (p_network->getLabel()) {
      case ov::NetworkEventLabel::ACCEPT:
        accepted++;
        break;
      case ov::NetworkEventLabel::CLOSE:
        closed++;
        break;
      case ov::NetworkEventLabel::DATA:
        check(
            p_network->getBytes() >= ov::LENGTH_BYTES && p_network->getBytes() <= network.getMaxMessageSize(),
            "DATA length within the limits");
        if (take_messages) {
          std::string body;
          check(network.receive(p_network->getSocketIndex(), body) == p_network->getBytes(),
                "receive takes the announced message");
          checkText(body);
        } else {
          virtual_time.advance(1000);
        }
        break;
      default:
        check(false, "only ACCEPT, CLOSE and DATA");
    }
    return 1;
  }

  bool take_messages = true;
  int accepted = 0;
  int closed = 0;
};

Receiver* startEngine() {
  static ovfuzz::FuzzInput config;
  const char config_text[] = "headless:true,\nnetworking:true,\n";
  config.write(reinterpret_cast<const uint8_t*>(config_text), sizeof(config_text) - 1);
  setenv("ORVIK_CONFIG", config.path().c_str(), 1);
  setenv("ORVIK_LOG", "/dev/null", 1);
  ovfuzz::quietLog();
  ov::platform::setTimeSource(&virtual_time);
  check(ov::GameManager::getInstance().startUp() == 0, "engine starts");
  std::atexit([] { ov::GameManager::getInstance().shutDown(); });
  ov::NetworkManager& network = ov::NetworkManager::getInstance();
  check(network.listen() == 0, "listens");
  network.setMaxMessageSize(4096);
  new OneFrame;
  return new Receiver;
}

void runFrame() { ov::GameManager::getInstance().run(); }

/// Writes the bytes; the engine may already have closed a connection whose first bytes
/// were bad, so a failed write is not a fault.
void sendAll(int socket, const uint8_t* data, size_t size) {
  if (size > 0)
    ov::platform::sendSocket(socket, data, static_cast<int>(size), 1000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Receiver* p_receiver = startEngine();
  if (size < 2)
    return 0;
  ov::NetworkManager& network = ov::NetworkManager::getInstance();
  uint8_t mode = data[0];
  size_t cut = data[1] % (size - 1);
  data += 2;
  size -= 2;
  virtual_time.clearSleeps();  // the clock records every sleep; keep the record from growing
  p_receiver->take_messages = (mode & 1) == 0;
  p_receiver->accepted = 0;
  p_receiver->closed = 0;

  int peer = ov::platform::connectSocket("127.0.0.1", network.getServerPort(), 1000);
  check(peer >= 0, "peer connects");
  runFrame();
  check(p_receiver->accepted == 1 && network.getNumConnected() == 1, "one connection accepted");
  sendAll(peer, data, cut);
  runFrame();
  sendAll(peer, data + cut, size - cut);
  if (mode & 2)
    ov::platform::closeSocket(peer);
  runFrame();
  runFrame();
  while (network.getNumConnected() > 0)
    network.close(0);
  if (!(mode & 2))
    ov::platform::closeSocket(peer);
  check(p_receiver->closed == 1, "one CLOSE for the connection");
  return 0;
}

// What a browser sends the game, checked by the decoder. The first two bytes choose the grid's
// size; the rest is one message. Whatever the decoder accepts must be exactly one message of its
// kind: its fields in their ranges, its bytes written back the same, and the window event it
// becomes inside the configured window.
#include <cstddef>
#include <cstdint>
#include <string>

#include <SFML/Window/Event.hpp>

#include <orvik/core/Config.h>
#include <orvik/web/BrowserDecoder.h>
#include <orvik/web/WebFrontEnd.h>
#include <orvik/web/WireFormat.h>

#include "FuzzInput.h"

namespace {

using ov::BrowserMessage;
using ovfuzz::check;

std::string reencode(const BrowserMessage& message) {
  auto byte = [](int value) { return static_cast<char>(value & 0xff); };
  std::string out{static_cast<char>(ov::WireFormat::VERSION)};
  switch (message.kind) {
    case BrowserMessage::Kind::HELLO:
      return out + byte(ov::WireFormat::HELLO) + byte(static_cast<int>(message.token.size())) + message.token;
    case BrowserMessage::Kind::KEY:
      return out + byte(ov::WireFormat::KEY) + byte(message.pressed ? 1 : 0) + byte(message.key) +
             byte(message.modifiers);
    case BrowserMessage::Kind::MOUSE:
      break;
  }
  return out + byte(ov::WireFormat::MOUSE) + byte(static_cast<int>(message.action)) + byte(message.button) +
         byte(message.column) + byte(message.column >> 8) + byte(message.row) + byte(message.row >> 8);
}

void checkEvent(const BrowserMessage& message, int columns, int rows) {
  if (message.kind != BrowserMessage::Kind::MOUSE)
    return;
  sf::Event event = ov::WebFrontEnd::toEvent(message, columns, rows);
  int x = event.type == sf::Event::MouseMoved ? event.mouseMove.x : event.mouseButton.x;
  int y = event.type == sf::Event::MouseMoved ? event.mouseMove.y : event.mouseButton.y;
  const ov::Config& config = ov::Config::getInstance();
  check(x >= 0 && x < config.getWindowHorizontalPixels() && y >= 0 && y < config.getWindowVerticalPixels(),
        "the mouse inside the window");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2)
    return 0;
  int columns = 1 + data[0] * 4;
  int rows = 1 + data[1] * 2;
  data += 2;
  size -= 2;
  ov::BrowserDecoder decoder(columns, rows);
  BrowserMessage message;
  if (decoder.decode(data, size, message) != ov::BrowserDecoder::Result::OK)
    return 0;
  check(reencode(message) == std::string(reinterpret_cast<const char*>(data), size), "the message writes back the same");
  check(message.token.size() <= ov::WireFormat::MAX_TOKEN_BYTES, "a token within its bound");
  check(message.kind != BrowserMessage::Kind::MOUSE || (message.column < columns && message.row < rows),
        "a cell inside the grid");
  check(message.kind != BrowserMessage::Kind::KEY || message.key < sf::Keyboard::KeyCount, "a known key");
  checkEvent(message, columns, rows);
  return 0;
}

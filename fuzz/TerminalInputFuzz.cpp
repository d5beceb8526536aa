// Bytes as a terminal might send them, fed to the terminal input reader in chunks of random
// lengths at random times, with the kitty keyboard protocol switched on and off on the way;
// every event that comes out is polled and checked. Whatever the bytes, each event is one the
// reader makes, with a key, button or cell in range, and once the Escape wait has passed
// after the last byte, nothing is held.
#include <cstddef>
#include <cstdint>

#include <orvik/terminal/TerminalInput.h>

#include "FuzzInput.h"

namespace {

void checkEvent(const sf::Event& event) {
  switch (event.type) {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
      ovfuzz::check(event.key.code > sf::Keyboard::Unknown && event.key.code < sf::Keyboard::KeyCount, "key code");
      break;
    case sf::Event::TextEntered:
      ovfuzz::check(event.text.unicode >= 0x20 && event.text.unicode <= 0x10FFFF, "text");
      break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
      ovfuzz::check(event.mouseButton.button < sf::Mouse::ButtonCount, "button");
      ovfuzz::check(event.mouseButton.x >= 0 && event.mouseButton.y >= 0, "button cell");
      break;
    case sf::Event::MouseMoved:
      ovfuzz::check(event.mouseMove.x >= 0 && event.mouseMove.y >= 0, "moved cell");
      break;
    case sf::Event::MouseWheelScrolled:
      ovfuzz::check(event.mouseWheelScroll.x >= 0 && event.mouseWheelScroll.y >= 0, "wheel cell");
      ovfuzz::check(event.mouseWheelScroll.delta == 1.f || event.mouseWheelScroll.delta == -1.f, "wheel delta");
      break;
    default:
      ovfuzz::check(false, "event type");
  }
}

void drain(ov::TerminalInput& input, long long now_ms) {
  sf::Event event;
  while (input.poll(event, now_ms))
    checkEvent(event);
}

}  // namespace

// Each chunk is led by one control byte: its low five bits give the chunk's length less one,
// its top three bits the milliseconds before it arrives, in steps of 10; 0xFF switches the kitty
// keyboard protocol over instead.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ov::TerminalInput input;
  bool kitty = false;
  long long now_ms = 0;
  size_t pos = 0;
  while (pos < size) {
    const uint8_t control = data[pos++];
    if (control == 0xFF) {
      kitty = !kitty;
      input.setKittyKeyboard(kitty);
      continue;
    }
    now_ms += (control >> 5) * 10;
    size_t length = (control & 31) + 1;
    if (length > size - pos)
      length = size - pos;
    input.feed(reinterpret_cast<const char*>(data + pos), length, now_ms);
    pos += length;
    drain(input, now_ms);
  }
  drain(input, now_ms + ov::TerminalInput::ESCAPE_WAIT_MS);
  ovfuzz::check(!input.isWaiting(), "bytes held after the wait");
  (void)input.synchronizedOutput();
  (void)input.kittyKeyboard();
  return 0;
}

/*
 * Checks a binary message from the browser and unpacks it into a BrowserMessage. decode tests the
 * total size, the version byte and the kind byte, then passes the whole message to the decoder for
 * that kind. Those decoders finish their checks before writing a field, so a result other than OK
 * leaves the caller's message untouched, and on success fields of other kinds keep their old
 * values.
 */
#include <orvik/web/BrowserDecoder.h>

#include <SFML/Window/Keyboard.hpp>

#include <orvik/web/WireFormat.h>

namespace ov {

namespace {

// Low byte first: 0x2C, 0x01 gives 44 + 256 = 300.
int readU16(const std::uint8_t* data) { return data[0] | (data[1] << 8); }

const int MODIFIER_BITS = BrowserMessage::SHIFT | BrowserMessage::CONTROL | BrowserMessage::ALT |
                          BrowserMessage::SYSTEM;

}  // namespace

BrowserDecoder::BrowserDecoder(int new_columns, int new_rows) : columns(new_columns), rows(new_rows) {}

BrowserDecoder::Result BrowserDecoder::decode(const std::uint8_t* data, std::size_t size,
                                              BrowserMessage& message) const {
  // Must come first, as the next two tests read bytes 0 and 1.
  if (size < 2 || size > WireFormat::MAX_BROWSER_MESSAGE)
    return Result::WRONG_SIZE;
  if (data[0] != WireFormat::VERSION)
    return Result::WRONG_VERSION;
  switch (data[1]) {
    case WireFormat::HELLO:
      return decodeHello(data, size, message);
    case WireFormat::KEY:
      return decodeKey(data, size, message);
    case WireFormat::MOUSE:
      return decodeMouse(data, size, message);
    default:
      return Result::UNKNOWN_KIND;
  }
}

BrowserDecoder::Result BrowserDecoder::decodeHello(const std::uint8_t* data, std::size_t size,
                                                   BrowserMessage& message) const {
  // Byte 2 holds the token's length, and the total must match it exactly: a length of 5 needs 8
  // bytes. A length of 0 is accepted and gives an empty token.
  if (size < 3 || size != 3u + data[2])
    return Result::WRONG_SIZE;
  message.kind = BrowserMessage::Kind::HELLO;
  message.token.assign(reinterpret_cast<const char*>(data + 3), data[2]);
  return Result::OK;
}

BrowserDecoder::Result BrowserDecoder::decodeKey(const std::uint8_t* data, std::size_t size,
                                                 BrowserMessage& message) const {
  if (size != 5)
    return Result::WRONG_SIZE;
  // Bits outside the four modifiers are refused rather than masked off.
  if (data[2] > 1 || data[3] >= sf::Keyboard::KeyCount || (data[4] & ~MODIFIER_BITS) != 0)
    return Result::OUT_OF_RANGE;
  message.kind = BrowserMessage::Kind::KEY;
  message.pressed = data[2] == 1;
  message.key = data[3];
  message.modifiers = data[4];
  return Result::OK;
}

BrowserDecoder::Result BrowserDecoder::decodeMouse(const std::uint8_t* data, std::size_t size,
                                                   BrowserMessage& message) const {
  if (size != 8)
    return Result::WRONG_SIZE;
  int column = readU16(data + 4);
  int row = readU16(data + 6);
  // Positions are 0-based, so with 80 columns 79 is the last accepted. Limiting byte 2 to 0
  // through 2 also bounds the enum cast below.
  if (data[2] > 2 || data[3] > 2 || column >= columns || row >= rows)
    return Result::OUT_OF_RANGE;
  message.kind = BrowserMessage::Kind::MOUSE;
  message.action = static_cast<BrowserMessage::MouseAction>(data[2]);
  message.button = data[3];
  message.column = column;
  message.row = row;
  return Result::OK;
}

const char* BrowserDecoder::describe(Result result) {
  switch (result) {
    case Result::OK:
      return "ok";
    case Result::WRONG_SIZE:
      return "wrong size";
    case Result::WRONG_VERSION:
      return "wrong version";
    case Result::UNKNOWN_KIND:
      return "unknown kind";
    case Result::OUT_OF_RANGE:
      return "value out of range";
  }
  // Reached only by a value that is none of the enumerators.
  return "unknown";
}

}  // namespace ov

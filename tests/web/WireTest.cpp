/*
 * Pins the byte layout of the web messages in both directions, and checks the token and the
 * address parsing that go with them. The encoder tests compare FrameEncoder's output with byte
 * lists written out by hand, so a layout change shows up even when encoder and decoder change
 * together. The decoder tests go the other way, from raw bytes to a Result and a filled
 * BrowserMessage. In both directions a valid message begins with version 1 and a kind byte, and
 * numbers wider than a byte go low byte first. The helpers build expected strings without calling
 * the encoder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <orvik/web/BrowserDecoder.h>
#include <orvik/web/FrameEncoder.h>
#include <orvik/web/WebSettings.h>
#include <orvik/web/WebToken.h>
#include <orvik/web/WireFormat.h>

namespace {

using ov::BrowserDecoder;
using ov::BrowserMessage;
using ov::CellFrame;
using ov::FrameEncoder;
using ov::Rgb;
using ov::ScreenCell;
using Bytes = std::vector<std::uint8_t>;
using Result = BrowserDecoder::Result;

std::string bytes(const Bytes& values) { return std::string(values.begin(), values.end()); }

// Spells out the ten bytes of one cell: the code point in four bytes, low byte first, then red,
// green and blue of the foreground and of the background. U+2588 becomes 0x88, 0x25, 0, 0, since
// each cast keeps just the low eight bits of the shifted value.
Bytes cellBytes(char32_t code_point, Rgb fg, Rgb bg) {
  auto c = static_cast<std::uint32_t>(code_point);
  return {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c >> 16),
          static_cast<std::uint8_t>(c >> 24), fg.r, fg.g, fg.b, bg.r, bg.g, bg.b};
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts)
    out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(FrameEncoderTest, WholeGridIsEveryCellRowAfterRow) {
  // Cells that were never put hold a space in white on the frame's own background, which is what
  // blank spells out. Column varies fastest, so (1, 0) is the second cell sent and (0, 1) the
  // third.
  CellFrame frame(2, 2, Rgb(1, 2, 3));
  frame.put(1, 0, ScreenCell{U'\u2588', Rgb(255, 0, 0), Rgb(0, 0, 255)});
  frame.put(0, 1, ScreenCell{U'\U0001F600', Rgb(9, 8, 7), Rgb(6, 5, 4)});
  Bytes blank = cellBytes(U' ', Rgb(255, 255, 255), Rgb(1, 2, 3));
  EXPECT_EQ(FrameEncoder::grid(frame),
            bytes(concat({{1, 1, 2, 0, 2, 0},
                          blank,
                          cellBytes(U'\u2588', Rgb(255, 0, 0), Rgb(0, 0, 255)),
                          cellBytes(U'\U0001F600', Rgb(9, 8, 7), Rgb(6, 5, 4)),
                          blank})));
}

TEST(FrameEncoderTest, ChangesCarryOnlyTheCellsThatDiffer) {
  // The grid is 300 wide so that a column can need its high byte: 299 goes out as 43, 1, because
  // 43 + 1 * 256 = 299.
  CellFrame before(300, 2, Rgb());
  CellFrame after = before;
  EXPECT_EQ(FrameEncoder::changes(before, after), "") << "a still frame sends nothing";

  // The first and the last cell differ, and the 2 after the kind byte counts them. The second one
  // stays a white space and changes its background alone, which still has to be sent.
  after.put(0, 0, ScreenCell{U'A', Rgb(1, 1, 1), Rgb()});
  after.put(299, 1, ScreenCell{U' ', Rgb(255, 255, 255), Rgb(0, 0, 1)});
  EXPECT_EQ(FrameEncoder::changes(before, after),
            bytes(concat({{1, 2, 2, 0, 0, 0},
                          {0, 0, 0, 0},
                          cellBytes(U'A', Rgb(1, 1, 1), Rgb()),
                          {43, 1, 1, 0},
                          cellBytes(U' ', Rgb(255, 255, 255), Rgb(0, 0, 1))})));

  ScreenCell only_colour = before.at(5, 0);
  only_colour.foreground = Rgb(0, 255, 0);
  CellFrame recoloured = before;
  recoloured.put(5, 0, only_colour);
  // One changed cell costs 14 bytes: two for the column, two for the row and ten for the cell.
  EXPECT_EQ(FrameEncoder::changes(before, recoloured).size(), ov::WireFormat::CHANGES_HEADER_BYTES + 14u)
      << "a colour alone is a change";
}

TEST(FrameEncoderTest, WholeGridWhenShorterOrResized) {
  // With all 12 cells changed, a list of changes would take 12 * 14 = 168 bytes after its header,
  // while the whole grid takes 12 * 10 = 120, so the grid is sent instead.
  CellFrame before(4, 3, Rgb());
  CellFrame every = before;
  every.clear(Rgb(10, 20, 30));
  EXPECT_EQ(FrameEncoder::changes(before, every), FrameEncoder::grid(every));
  // A list of changes carries no dimensions, so a frame of another size has to go out whole.
  CellFrame larger(5, 3, Rgb());
  EXPECT_EQ(FrameEncoder::changes(before, larger), FrameEncoder::grid(larger));
}

TEST(FrameEncoderTest, AudioAndWelcome) {
  // The number goes out in two bytes, low byte first: 258 = 2 + 1 * 256 gives 2, 1.
  EXPECT_EQ(FrameEncoder::audio(FrameEncoder::AudioAction::PLAY, true, 258), bytes({1, 3, 0, 1, 2, 1}));
  EXPECT_EQ(FrameEncoder::audio(FrameEncoder::AudioAction::STOP, false, 0), bytes({1, 3, 1, 0, 0, 0}));
  EXPECT_EQ(FrameEncoder::welcome(true, 1024, 768), bytes({1, 4, 1, 0, 4, 0, 3}));
  // Both sizes need their low and high byte here: 640 = 128 + 2 * 256 and 480 = 224 + 1 * 256.
  EXPECT_EQ(FrameEncoder::welcome(false, 640, 480), bytes({1, 4, 0, 128, 2, 224, 1}));
}

TEST(FrameEncoderTest, AnnouncementsAreCutAtACharacterStart) {
  // The text follows a two-byte length, which counts bytes and not characters.
  EXPECT_EQ(FrameEncoder::announce("Caliburn", true), bytes({1, 5, 1, 8, 0}) + "Caliburn");
  EXPECT_EQ(FrameEncoder::announce("HP: 60", false), bytes({1, 5, 0, 6, 0}) + "HP: 60");
  const std::size_t most = ov::WireFormat::MAX_ANNOUNCE_BYTES;
  // 4096 bytes, and 4095 when the limit falls inside a two-byte letter, which is left out whole.
  EXPECT_EQ(FrameEncoder::announce(std::string(most, 'a') + "b", false),
            bytes({1, 5, 0, 0x00, 0x10}) + std::string(most, 'a'));
  // The letter takes two bytes, so the text is 4097 bytes long. Cutting at 4096 would leave a lone
  // 0xc3, which is not valid UTF-8, so the length drops to 4095, sent as 0xff, 0x0f.
  EXPECT_EQ(FrameEncoder::announce(std::string(most - 1, 'a') + "\xc3\xa9", false),
            bytes({1, 5, 0, 0xff, 0x0f}) + std::string(most - 1, 'a'));
}

struct DecodeCase {
  const char* name;
  Bytes data;
  Result result;
};

TEST(BrowserDecoderTest, RefusesWhatIsNotExactlyAMessage) {
  // Most cases break one rule of an otherwise good message, so the expected result names the check
  // that has to catch it. A key message is exactly 5 bytes and a mouse message exactly 8. Column
  // 80 is refused on an 80-wide grid because columns count from 0. The high-byte case means column
  // 256; a decoder that read the low byte alone would take it for column 0 and accept it.
  const std::vector<DecodeCase> cases = {
      {"empty", {}, Result::WRONG_SIZE},
      {"version alone", {1}, Result::WRONG_SIZE},
      {"other version", {2, 2, 1, 0, 0}, Result::WRONG_VERSION},
      {"unknown kind", {1, 9, 0}, Result::UNKNOWN_KIND},
      {"kind zero", {1, 0}, Result::UNKNOWN_KIND},
      {"hello without length", {1, 1}, Result::WRONG_SIZE},
      {"hello shorter than its length", {1, 1, 3, 'a', 'b'}, Result::WRONG_SIZE},
      {"hello longer than its length", {1, 1, 1, 'a', 'b'}, Result::WRONG_SIZE},
      {"key short", {1, 2, 1, 0}, Result::WRONG_SIZE},
      {"key long", {1, 2, 1, 0, 0, 0}, Result::WRONG_SIZE},
      {"key pressed neither 0 nor 1", {1, 2, 2, 0, 0}, Result::OUT_OF_RANGE},
      {"key past the last", {1, 2, 1, 101, 0}, Result::OUT_OF_RANGE},
      {"key with an unknown modifier", {1, 2, 1, 0, 16}, Result::OUT_OF_RANGE},
      {"mouse short", {1, 3, 0, 0, 0, 0, 0}, Result::WRONG_SIZE},
      {"mouse action 3", {1, 3, 3, 0, 0, 0, 0, 0}, Result::OUT_OF_RANGE},
      {"mouse button 3", {1, 3, 0, 3, 0, 0, 0, 0}, Result::OUT_OF_RANGE},
      {"mouse column past the grid", {1, 3, 0, 0, 80, 0, 0, 0}, Result::OUT_OF_RANGE},
      {"mouse row past the grid", {1, 3, 0, 0, 0, 0, 24, 0}, Result::OUT_OF_RANGE},
      {"mouse column in the high byte", {1, 3, 0, 0, 0, 1, 0, 0}, Result::OUT_OF_RANGE},
  };
  BrowserDecoder decoder(80, 24);
  for (const DecodeCase& c : cases) {
    BrowserMessage message;
    EXPECT_EQ(decoder.decode(c.data.data(), c.data.size(), message), c.result) << c.name;
  }
  // Version and kind are good, so the refusal has to come from the size, one byte over the limit.
  Bytes longest(ov::WireFormat::MAX_BROWSER_MESSAGE + 1, 'a');
  longest[0] = 1;
  longest[1] = 1;
  BrowserMessage message;
  EXPECT_EQ(decoder.decode(longest.data(), longest.size(), message), Result::WRONG_SIZE);
}

TEST(BrowserDecoderTest, DecodesEachKind) {
  BrowserDecoder decoder(80, 24);
  // The same message is reused for each decode, so a field left over from an earlier one would
  // show.
  BrowserMessage message;
  Bytes hello = {1, 1, 3, 'a', 'b', 'c'};
  ASSERT_EQ(decoder.decode(hello.data(), hello.size(), message), Result::OK);
  EXPECT_EQ(message.kind, BrowserMessage::Kind::HELLO);
  EXPECT_EQ(message.token, "abc");

  // A hello of length zero is accepted, and it has to clear the "abc" left by the decode before.
  Bytes spectator = {1, 1, 0};
  ASSERT_EQ(decoder.decode(spectator.data(), spectator.size(), message), Result::OK);
  EXPECT_EQ(message.token, "");

  // Key 100 and modifiers 15 are the highest values accepted; 101 and 16 are refused in the table
  // above.
  Bytes key = {1, 2, 0, 100, 15};
  ASSERT_EQ(decoder.decode(key.data(), key.size(), message), Result::OK);
  EXPECT_EQ(message.kind, BrowserMessage::Kind::KEY);
  EXPECT_FALSE(message.pressed);
  EXPECT_EQ(message.key, 100);
  EXPECT_EQ(message.modifiers, 15);

  // Column 79 and row 23 are the last cell of the 80 by 24 grid.
  Bytes mouse = {1, 3, 1, 2, 79, 0, 23, 0};
  ASSERT_EQ(decoder.decode(mouse.data(), mouse.size(), message), Result::OK);
  EXPECT_EQ(message.kind, BrowserMessage::Kind::MOUSE);
  EXPECT_EQ(message.action, BrowserMessage::MouseAction::RELEASE);
  EXPECT_EQ(message.button, 2);
  EXPECT_EQ(message.column, 79);
  EXPECT_EQ(message.row, 23);

  // The limits come from the size given to the decoder: 43 + 1 * 256 = 299 is the last column of a
  // grid 300 wide.
  BrowserDecoder wide(300, 2);
  Bytes far = {1, 3, 2, 0, 43, 1, 1, 0};
  ASSERT_EQ(wide.decode(far.data(), far.size(), message), Result::OK);
  EXPECT_EQ(message.column, 299);
}

TEST(WebTokenTest, RandomHexThatMatchesOnlyItself) {
  ov::WebToken first;
  ov::WebToken second;
  ASSERT_EQ(first.generate(), 0);
  ASSERT_EQ(second.generate(), 0);
  const std::string& secret = first.reveal();
  EXPECT_EQ(secret.size(), 32u);
  EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(secret, second.reveal());
  EXPECT_TRUE(first.matches(secret));
  std::string last_wrong = secret;
  // Swaps the last digit for a different hex digit, so length and first 31 characters still agree
  // and just the final comparison can tell the two apart.
  last_wrong.back() = last_wrong.back() == '0' ? '1' : '0';
  for (const std::string& wrong : {std::string(), secret.substr(0, 31), secret + "0", last_wrong, second.reveal()})
    EXPECT_FALSE(first.matches(wrong)) << wrong;
  // An ungenerated token refuses even the empty string, which is also what a hello of length zero
  // decodes to.
  EXPECT_FALSE(ov::WebToken().matches("")) << "no token before one is made";
}

TEST(WebSettingsTest, AddressAndPort) {
  struct Case {
    const char* text;
    bool valid;
    const char* address;
    int port;
  };
  // The port follows the last colon, so an IPv6 address has to stand in brackets, which are
  // stripped from the result. Without them "::1:8080" is refused. Port 65536 is one past what 16
  // bits hold.
  const Case cases[] = {
      {"127.0.0.1:8080", true, "127.0.0.1", 8080}, {"0.0.0.0:80", true, "0.0.0.0", 80},
      {"[::1]:9000", true, "::1", 9000},           {"localhost:1", true, "localhost", 1},
      {"127.0.0.1", false, "", 0},                 {":8080", false, "", 0},
      {"127.0.0.1:", false, "", 0},                {"127.0.0.1:65536", false, "", 0},
      {"127.0.0.1:80a", false, "", 0},             {"::1:8080", false, "", 0},
      {"[]:8080", false, "", 0},                   {"127.0.0.1:1234567", false, "", 0},
  };
  for (const Case& c : cases) {
    // A marker value shows that refused text leaves the caller's address as it was.
    std::string address = "unchanged";
    int port = -1;
    EXPECT_EQ(ov::WebSettings::parseAddress(c.text, address, port), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(address, c.address) << c.text;
      EXPECT_EQ(port, c.port) << c.text;
    } else {
      EXPECT_EQ(address, "unchanged") << c.text;
    }
  }
}

}  // namespace

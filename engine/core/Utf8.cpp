/*
 * Converts between UTF-8 bytes and code points, and counts and checks the characters of a text.
 * The decoder of a single step does the reading: whole-string decoding, counting and the search
 * for malformed bytes walk the text by adding up its step lengths, so they agree on where each
 * character begins. Encoding builds a string by appending one code point after another. No state
 * is kept between calls.
 */
#include <orvik/core/Utf8.h>

namespace ov {

namespace {

bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

/// The bytes a sequence led by `lead` takes, and the range its second byte must lie in, which
/// rules out overlong forms, surrogates and code points beyond U+10FFFF; 0 for a byte that
/// leads nothing.
std::size_t sequenceLength(unsigned char lead, unsigned char& second_low, unsigned char& second_high) {
  // The full continuation range, which the leads E0, ED, F0 and F4 narrow below. For example, ED
  // A0 would begin U+D800, a surrogate, so after ED the second byte ends at 9F.
  second_low = 0x80;
  second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF)
    return 2;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (lead == 0xE0)
      second_low = 0xA0;
    else if (lead == 0xED)
      second_high = 0x9F;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (lead == 0xF0)
      second_low = 0x90;
    else if (lead == 0xF4)
      second_high = 0x8F;
    return 4;
  }
  return 0;
}

}  // namespace

Utf8Step decodeUtf8(std::string_view text, std::size_t pos) {
  Utf8Step step;
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    step.code_point = lead;
    step.valid = true;
    return step;
  }
  unsigned char second_low = 0;
  unsigned char second_high = 0;
  const std::size_t length = sequenceLength(lead, second_low, second_high);
  if (length == 0)
    return step;
  // Keeps the payload bits of the lead: the mask is 0x1F for two bytes, 0x0F for three and 0x07
  // for four.
  char32_t code_point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; i++) {
    // When the text ends inside a sequence, the step stays invalid and covers the bytes accepted
    // so far.
    if (pos + i >= text.size())
      return step;
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    bool fits = i == 1 ? byte >= second_low && byte <= second_high : isContinuation(byte);
    if (!fits)
      return step;
    code_point = (code_point << 6) | (byte & 0x3F);
    // Grows with each accepted byte, so E2 82 41 gives an invalid step of length 2 and 41 is then
    // decoded on its own.
    step.length = i + 1;
  }
  step.code_point = code_point;
  step.valid = true;
  return step;
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string code_points;
  // Enough for any text, as each step takes at least one byte; that also makes the loop end.
  code_points.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    Utf8Step step = decodeUtf8(text, pos);
    code_points.push_back(step.code_point);
    pos += step.length;
  }
  return code_points;
}

std::size_t utf8Length(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t pos = 0; pos < text.size(); characters++)
    pos += decodeUtf8(text, pos).length;
  return characters;
}

bool findMalformedUtf8(std::string_view text, std::size_t& byte, std::size_t& characters_before) {
  characters_before = 0;
  for (std::size_t pos = 0; pos < text.size(); characters_before++) {
    Utf8Step step = decodeUtf8(text, pos);
    if (!step.valid) {
      // Written only on a find; without one, the caller's `byte` keeps its old value.
      byte = pos;
      return true;
    }
    pos += step.length;
  }
  return false;
}

bool isScalarValue(char32_t code_point) {
  return code_point <= 0x10FFFF && !(code_point >= 0xD800 && code_point <= 0xDFFF);
}

void appendUtf8(std::string& text, char32_t code_point) {
  // Replaced before the length is chosen, so a surrogate comes out as the three bytes EF BF BD.
  if (!isScalarValue(code_point))
    code_point = REPLACEMENT_CHARACTER;
  if (code_point < 0x80) {
    text += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    text += static_cast<char>(0xC0 | (code_point >> 6));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    // U+20AC, for example, splits into 2, 02 and 2C and becomes E2 82 AC.
    text += static_cast<char>(0xE0 | (code_point >> 12));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code_point >> 18));
    text += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

std::string encodeUtf8(std::u32string_view code_points) {
  std::string text;
  text.reserve(code_points.size());
  for (char32_t code_point : code_points)
    appendUtf8(text, code_point);
  return text;
}

}  // namespace ov

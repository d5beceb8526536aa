#ifndef OV_UTF8_H
#define OV_UTF8_H

#include <cstddef>
#include <string>
#include <string_view>

namespace ov {

/// The character drawn for every malformed sequence of a string and for a code point the font
/// has no glyph for.
const char32_t REPLACEMENT_CHARACTER = 0xFFFD;

/// One step through UTF-8 text: the code point that begins at a byte and how many bytes it
/// takes. A malformed sequence is the longest start of a well-formed one found there (at
/// least one byte): it counts as one character, U+FFFD, and is not valid.
struct Utf8Step {
  char32_t code_point = REPLACEMENT_CHARACTER;
  std::size_t length = 1;
  bool valid = false;
};

/// The step at byte `pos` of `text`, which must be before its end. Never reads past the end.
Utf8Step decodeUtf8(std::string_view text, std::size_t pos);

/// Every character of `text`, malformed sequences as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

/// How many characters, and so cells, `text` takes: one per code point and one per malformed
/// sequence.
std::size_t utf8Length(std::string_view text);

/// The first malformed sequence of `text`: false when there is none; else true, with its
/// first byte and the number of characters before it.
bool findMalformedUtf8(std::string_view text, std::size_t& byte, std::size_t& characters_before);

/// Appends the UTF-8 bytes of `code_point`; anything that is not a Unicode scalar value
/// (a surrogate, or beyond U+10FFFF) as U+FFFD.
void appendUtf8(std::string& text, char32_t code_point);

std::string encodeUtf8(std::u32string_view code_points);

/// A Unicode scalar value: at most U+10FFFF and no surrogate.
bool isScalarValue(char32_t code_point);

}  // namespace ov

#endif

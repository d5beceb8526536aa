#ifndef OV_BROWSER_DECODER_H
#define OV_BROWSER_DECODER_H

#include <cstddef>
#include <cstdint>

#include <orvik/web/BrowserMessage.h>

namespace ov {

/// Checks and decodes what a page sends, for a grid of the given size. Nothing in a message
/// is trusted: its length must be exactly its kind's, and every field must lie in its range.
class BrowserDecoder {
 public:
  enum class Result { OK, WRONG_SIZE, WRONG_VERSION, UNKNOWN_KIND, OUT_OF_RANGE };

  BrowserDecoder(int columns, int rows);

  /// OK with `message` filled, or why the bytes were refused (`message` then unspecified).
  Result decode(const std::uint8_t* data, std::size_t size, BrowserMessage& message) const;

  /// The result's name for log lines: "wrong size", ...
  static const char* describe(Result result);

 private:
  Result decodeHello(const std::uint8_t* data, std::size_t size, BrowserMessage& message) const;
  Result decodeKey(const std::uint8_t* data, std::size_t size, BrowserMessage& message) const;
  Result decodeMouse(const std::uint8_t* data, std::size_t size, BrowserMessage& message) const;

  int columns;
  int rows;
};

}  // namespace ov

#endif

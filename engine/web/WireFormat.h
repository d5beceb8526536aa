#ifndef OV_WIRE_FORMAT_H
#define OV_WIRE_FORMAT_H

#include <cstddef>
#include <cstdint>

namespace ov {

/// The web page's binary messages, both ways: each begins with the format's version and its
/// kind; numbers are little-endian. docs/web.md describes every message.
class WireFormat {
 public:
  static constexpr std::uint8_t VERSION = 1;

  /// From the game to the page.
  static constexpr std::uint8_t GRID = 1;     ///< u16 columns, u16 rows, then every cell row after row
  static constexpr std::uint8_t CHANGES = 2;  ///< u32 count, then count x (u16 column, u16 row, cell)
  static constexpr std::uint8_t AUDIO = 3;    ///< u8 action, u8 loop, u16 file index
  static constexpr std::uint8_t WELCOME = 4;  ///< u8 1 the player, 0 a spectator; u16 width, u16 height in pixels
  static constexpr std::uint8_t ANNOUNCE = 5; ///< u8 1 interrupting, 0 queued; u16 length, then the text in UTF-8

  /// The longest announcement sent, in bytes; a longer one is cut at a character's start.
  static constexpr std::size_t MAX_ANNOUNCE_BYTES = 4096;

  /// A cell: u32 code point, then red, green, blue of the foreground and of the background.
  static constexpr std::size_t CELL_BYTES = 10;
  static constexpr std::size_t GRID_HEADER_BYTES = 6;
  static constexpr std::size_t CHANGES_HEADER_BYTES = 6;
  static constexpr std::size_t CHANGE_BYTES = 4 + CELL_BYTES;

  /// From the page to the game.
  static constexpr std::uint8_t HELLO = 1;  ///< u8 length, then the player's token (none for a spectator)
  static constexpr std::uint8_t KEY = 2;    ///< u8 pressed, u8 key, u8 modifiers
  static constexpr std::uint8_t MOUSE = 3;  ///< u8 action, u8 button, u16 column, u16 row

  static constexpr std::size_t MAX_TOKEN_BYTES = 64;
  /// The longest message a page may send: a hello with the longest token.
  static constexpr std::size_t MAX_BROWSER_MESSAGE = 3 + MAX_TOKEN_BYTES;
};

}  // namespace ov

#endif

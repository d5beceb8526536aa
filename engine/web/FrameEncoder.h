#ifndef OV_FRAME_ENCODER_H
#define OV_FRAME_ENCODER_H

#include <string>

#include <orvik/display/CellFrame.h>

namespace ov {

/// Writes the messages that the game sends to the pages (see WireFormat).
class FrameEncoder {
 public:
  /// What an audio message asks the page to do.
  enum class AudioAction { PLAY = 0, STOP = 1, PAUSE = 2 };

  /// The whole grid.
  static std::string grid(const CellFrame& frame);

  /// What turns `before` into `after`: "" when nothing changed, the cells that changed, or
  /// the whole grid when that is shorter or the size changed.
  static std::string changes(const CellFrame& before, const CellFrame& after);

  static std::string audio(AudioAction action, bool loop, int file_index);

  /// What a page learns first: whether it is the player's, and the grid's shape as the
  /// configured window's size in pixels.
  static std::string welcome(bool player, int width_pixels, int height_pixels);

  /// An announcement for the page's live region: `text` in UTF-8, cut to
  /// `WireFormat::MAX_ANNOUNCE_BYTES` at a character's start.
  static std::string announce(const std::string& text, bool interrupt);
};

}  // namespace ov

#endif

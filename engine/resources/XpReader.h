#ifndef OV_XP_READER_H
#define OV_XP_READER_H

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include <orvik/resources/Sprite.h>
#include <orvik/resources/XpFile.h>

namespace ov {

/// Reads REXPaint pictures as sprites: a ".xp" file as a sprite of one frame, its layers
/// merged; a ".xpa" file, lines naming ".xp" files (beside it) and at most one line
/// "slowdown N", as a sprite of one frame per file named, all of one size. Every fault is
/// logged as the resource manager's loadSprite logs those of sprite files.
class XpReader {
 public:
  /// The largest picture file read; the largest list, its longest line, and what its frames
  /// may hold in all.
  static constexpr std::size_t MAX_PICTURE_BYTES = 32 << 20;
  static constexpr std::size_t MAX_LIST_BYTES = 65536;
  static constexpr std::size_t MAX_LIST_LINE_BYTES = 4096;
  static const int MAX_LIST_FRAMES = 1000;
  static const long MAX_LIST_CELLS = 4000000;

  /// `filename` names the file that `file` was opened from.
  XpReader(std::istream& file, std::string filename);

  /// The largest file of this name read: a list's or a picture's.
  static std::size_t maxFileBytes(const std::string& filename);

  /// The sprite, labelled; null, after logging why, on any error.
  std::unique_ptr<Sprite> read(const std::string& label);

 private:
  std::unique_ptr<Sprite> readPicture(const std::string& label);
  std::unique_ptr<Sprite> readList(const std::string& label);
  /// Reads and merges one picture from its gzip data; false, after logging why, on any error.
  static bool readFrame(const std::string& data, const std::string& name, Frame& frame);
  /// Reads the picture named on a list's line into `frames`; false, after logging why, when
  /// it cannot be read, differs in size from the first or takes the frames beyond their bounds.
  bool addListed(const std::string& line, std::vector<Frame>& frames, long& cells) const;
  static std::unique_ptr<Sprite> makeSprite(const std::vector<Frame>& frames, int slowdown,
                                            const std::string& label);

  std::istream& file;
  std::string filename;
};

/// Whether the file is read as a REXPaint picture or list rather than as a sprite file.
bool isXpFile(const std::string& filename);

/// The files a sprite is read from: the file itself and, for a ".xpa" list, the files it
/// names as they are now.
std::vector<std::string> spriteSourceFiles(const std::string& filename);

}  // namespace ov

#endif

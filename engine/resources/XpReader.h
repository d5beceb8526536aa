#ifndef OV_XP_READER_H
#define OV_XP_READER_H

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
  /// `filename` names the file that `file` was opened from.
  XpReader(std::istream& file, std::string filename);

  /// The sprite, labelled; null, after logging why, on any error.
  std::unique_ptr<Sprite> read(const std::string& label);

 private:
  std::unique_ptr<Sprite> readPicture(const std::string& label);
  std::unique_ptr<Sprite> readList(const std::string& label);
  /// Reads and merges one picture; false, after logging why, on any error.
  bool readFrame(std::istream& picture_file, const std::string& name, Frame& frame, int& layer_count);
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

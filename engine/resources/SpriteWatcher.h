#ifndef OV_SPRITE_WATCHER_H
#define OV_SPRITE_WATCHER_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <orvik/platform/FileStamp.h>
#include <orvik/resources/Sprite.h>

namespace ov {

/// Watches the files of loaded sprites while the game runs, so that an artist's edit shows
/// without a restart. About once a second it looks at each file's stamp, without reading the
/// file, and reads only the files that changed. A file that reads cleanly replaces its sprite
/// in place; one that does not leaves the sprite as it was and logs what the reader found,
/// unless it looks cut short, as a file still being written does: that one is read again at
/// the next look, and reported only when it has not changed in between.
class SpriteWatcher {
 public:
  /// Looks at the files from a second after now.
  SpriteWatcher();

  /// Watches `file`, whose stamps were `stamps` before `sprite` was read from it. The sprite
  /// stays owned by its owner, and must outlive the watcher.
  void watch(const std::string& file, Sprite* sprite, const std::vector<FileStamp>& stamps);

  /// The stamps of the files a sprite is read from (see `spriteSourceFiles`); a missing
  /// file's stamp is empty. The first is the named file's; false when that one is missing.
  static bool stampsOf(const std::string& file, std::vector<FileStamp>& stamps);

  /// Looks at every file when a second has passed since the last look.
  void look();

 private:
  struct Watched {
    std::string file;
    Sprite* sprite;  // not owned
    std::vector<FileStamp> seen;
    bool gone = false;
    bool cut_short = false;
    std::vector<FileStamp> cut_short_stamps;
  };

  void lookAt(Watched& watched) const;
  void reload(Watched& watched, const std::vector<FileStamp>& stamps) const;

  std::vector<Watched> files;
  int64_t last_look;
};

}  // namespace ov

#endif

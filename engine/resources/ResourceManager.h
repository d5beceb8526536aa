#ifndef OV_RESOURCE_MANAGER_H
#define OV_RESOURCE_MANAGER_H

#include <memory>
#include <string>

#include <orvik/core/Manager.h>
#include <orvik/resources/Music.h>
#include <orvik/resources/Sound.h>
#include <orvik/resources/Sprite.h>

namespace ov {

class SpriteWatcher;

const int MAX_SPRITES = 1000;
const int MAX_SOUNDS = 100;
const int MAX_MUSICS = 50;

/// Holds every sprite, sound and music piece under a label, in load order, up to fixed
/// limits. Resources are loaded while the manager is started and found by label at any time;
/// nothing is unloaded before shut-down.
class ResourceManager : public Manager {
 public:
  /// The one resource manager, created on first use.
  static ResourceManager& getInstance();
  ~ResourceManager() override;

  /// Empties the collections; 0, also when already started (logged, nothing changes). With
  /// the configuration's "reload_sprites" the files of the sprites loaded from now on are
  /// watched for changes.
  int startUp() override;

  /// Frees every sprite and stops every sound and music piece; sounds and music stay
  /// loaded until program exit.
  void shutDown() override;

  /// Reads a sprite file and adds the sprite under `label`; 0, or -1 with log lines.
  int loadSprite(std::string filename, std::string label);

  /// The first sprite loaded under exactly this label, or null (logged). Valid until
  /// shut-down.
  Sprite* getSprite(std::string label) const;

  /// With "reload_sprites", about once a second: reads the sprite files that changed since
  /// they were read and replaces their sprites in place (see SpriteWatcher). Nothing otherwise.
  void reloadChangedSprites();

  /// Loads an audio file into the next sound slot; 0, or -1 with a log line.
  int loadSound(std::string filename, std::string label);

  /// The first sound loaded under exactly this label, or null (logged).
  Sound* getSound(std::string label);

  /// Opens an audio file in the next music slot; the label must not be empty. 0, or -1
  /// with a log line.
  int loadMusic(std::string filename, std::string label);

  /// The first music loaded under exactly this label, or null (logged).
  Music* getMusic(std::string label);

 private:
  ResourceManager();
  int refuseUnstarted() const;

  std::unique_ptr<Sprite> sprites[MAX_SPRITES];
  int sprite_count = 0;
  Sound sounds[MAX_SOUNDS];
  int sound_count = 0;
  Music music[MAX_MUSICS];
  int music_count = 0;
  std::unique_ptr<SpriteWatcher> watcher;
};

}  // namespace ov

#endif

/*
 * Keeps sprites, sounds and music in fixed arrays, each with a count that marks how many leading
 * slots are in use. A load fills the slot just past the end and raises the count only on success,
 * so a failed load leaves the slot for the next attempt. Lookups scan the used slots in load
 * order, so the first of several equal labels wins. When reloading is configured, a watcher holds
 * plain pointers to the loaded sprites, which ties its lifetime to theirs.
 */
#include <orvik/resources/ResourceManager.h>

#include <orvik/core/Config.h>
#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/resources/AudioDevice.h>
#include <orvik/resources/SpriteReader.h>
#include <orvik/resources/SpriteWatcher.h>

namespace ov {

namespace {

// The first of the slots in use whose label is exactly `label`, or null.
template <typename Slot>
Slot* findLabelled(Slot* slots, int count, const std::string& label) {
  // Slots past `count` may hold leftovers of a failed load or an earlier run, so they are not
  // searched.
  for (int i = 0; i < count; i++)
    if (slots[i].getLabel() == label)
      return &slots[i];
  return nullptr;
}

}  // namespace

ResourceManager::ResourceManager() { setType("ResourceManager"); }

// Defined here, where SpriteWatcher is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
ResourceManager::~ResourceManager() = default;

ResourceManager& ResourceManager::getInstance() {
  static ResourceManager instance;
  return instance;
}

int ResourceManager::startUp() {
  if (isStarted()) {
    LogManager::getInstance().writeLog("RM::startUp(): Already started.");
    return 0;
  }
  // Sounds and music of an earlier run are still in their slots; zero counts hide them, and new
  // loads reuse the slots from the first on.
  sprite_count = 0;
  sound_count = 0;
  music_count = 0;
  // The watcher's presence is the switch for reloading: the other methods test the pointer, not
  // the configuration.
  if (Config::getInstance().getReloadSprites())
    watcher = std::make_unique<SpriteWatcher>();
  // Only a warning: start-up goes on, and files can still be loaded.
  if (!AudioDevice::isAvailable())
    LogManager::getInstance().writeLog(
        "RM::startUp(): Warning! No audio device can be opened: sound and music are off.");
  Manager::startUp();
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "RM::startUp(): successfully started.");
  return 0;
}

void ResourceManager::shutDown() {
  // The watcher goes first, because it was given plain pointers to the sprites freed next.
  watcher.reset();
  for (int i = 0; i < sprite_count; i++)
    sprites[i].reset();
  sprite_count = 0;
  for (int i = 0; i < sound_count; i++)
    sounds[i].stop();
  // The sound and music counts stay as they are, so both can still be found by label after
  // shut-down, until the next start-up.
  for (int i = 0; i < music_count; i++)
    music[i].stop();
  Manager::shutDown();
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "RM::shutDown(): successfully stopped.");
}

int ResourceManager::refuseUnstarted() const {
  LogManager::getInstance().writeLog("%s not started!", getType().c_str());
  return -1;
}

int ResourceManager::loadSprite(std::string filename, std::string label) {
  if (!isStarted())
    return refuseUnstarted();
  if (sprite_count == MAX_SPRITES) {
    const LogManager& log_manager = LogManager::getInstance();
    log_manager.writeLog("RM::loadSprite(): Error! Cannot add more Sprites (max is %d).", MAX_SPRITES);
    log_manager.writeLog("RM::loadSprite(): Sprite '%s' not loaded.", label.c_str());
    return -1;
  }
  // Stamps are taken before the file is read. Taken afterwards, they could already include a
  // change made during the read, and the sprite would stay outdated unnoticed.
  std::vector<FileStamp> stamps;
  if (watcher)
    SpriteWatcher::stampsOf(filename, stamps);
  std::unique_ptr<Sprite> sprite = readSprite(filename, label);
  if (!sprite)
    return -1;
  // The pointer stays valid after the move below, which passes on ownership without moving the
  // sprite itself.
  if (watcher)
    watcher->watch(filename, sprite.get(), stamps);
  sprites[sprite_count++] = std::move(sprite);
  return 0;
}

Sprite* ResourceManager::getSprite(std::string label) const {
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::DETAIL, "RM::getSprite(): Looking for sprite '%s'.", label.c_str());
  for (int i = 0; i < sprite_count; i++)
    if (sprites[i]->getLabel() == label)
      return sprites[i].get();
  log_manager.writeLog("RM::getSprite(): Warning! Sprite '%s' not found.", label.c_str());
  return nullptr;
}

void ResourceManager::reloadChangedSprites() {
  if (watcher)
    watcher->look();
}

int ResourceManager::loadSound(std::string filename, std::string label) {
  if (!isStarted())
    return refuseUnstarted();
  const LogManager& log_manager = LogManager::getInstance();
  if (sound_count == MAX_SOUNDS) {
    log_manager.writeLog("RM::loadSound(): Error! Unable to add more sounds (max is %d).", MAX_SOUNDS);
    return -1;
  }
  if (sounds[sound_count].load(filename) != 0) {
    log_manager.writeLog("RM::loadSound(): Error! Cannot load sound from file '%s'.", filename.c_str());
    return -1;
  }
  sounds[sound_count].setLabel(label);
  log_manager.writeLog(LogLevel::MILESTONE, "RM::loadSound(): Sound '%s' successfully loaded.",
                       label.c_str());
  sound_count++;
  return 0;
}

Sound* ResourceManager::getSound(std::string label) {
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::DETAIL, "RM::getSound(): Looking for sound '%s'.", label.c_str());
  Sound* found = findLabelled(sounds, sound_count, label);
  if (!found)
    log_manager.writeLog("RM::getSound(): Warning! Sound '%s' not found.", label.c_str());
  return found;
}

int ResourceManager::loadMusic(std::string filename, std::string label) {
  if (!isStarted())
    return refuseUnstarted();
  const LogManager& log_manager = LogManager::getInstance();
  // With a limit of 50, the last piece goes into slot 49 and raises the count to 50; the next load
  // is refused here, before it could index past the array.
  if (music_count == MAX_MUSICS) {
    log_manager.writeLog("RM::loadMusic(): Error! Unable to add more musics (max is %d).", MAX_MUSICS);
    return -1;
  }
  if (label.empty()) {
    log_manager.writeLog("RM::loadMusic(): Error! Must provide label for music.");
    return -1;
  }
  // Music cannot be copied, so the file is opened directly in its final slot, and the pointers
  // getMusic() hands out stay valid as more pieces are loaded.
  if (music[music_count].load(filename) != 0) {
    log_manager.writeLog("RM::loadmusic(): Error! Cannot load music from file '%s'.", filename.c_str());
    return -1;
  }
  music[music_count].setLabel(label);
  log_manager.writeLog(LogLevel::MILESTONE, "RM::loadMusic(): Music '%s' successfully loaded.",
                       label.c_str());
  music_count++;
  return 0;
}

Music* ResourceManager::getMusic(std::string label) {
  const LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog(LogLevel::DETAIL, "RM::getMusic(): Looking for music '%s'.", label.c_str());
  Music* found = findLabelled(music, music_count, label);
  if (!found)
    log_manager.writeLog("RM::getMusic(): Warning! Music '%s' not found.", label.c_str());
  return found;
}

}  // namespace ov

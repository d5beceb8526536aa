/*
 * Compares file stamps about once a second and swaps a changed sprite's contents while the objects
 * showing it go on pointing at the same Sprite. A look runs from look through lookAt, which
 * gathers the stamps with stampsOf, to reload, which reads the file and either calls replaceSprite
 * or keeps the old sprite. The stamps in `seen` decide whether a file is read again: they move on
 * after a reload or a reported failure, but not after a first read that looks cut short. Stamps
 * are taken before the read, so a write during it counts as a change at the next look.
 */
#include <orvik/resources/SpriteWatcher.h>

#include <algorithm>

#include <orvik/core/LogManager.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/platform/Platform.h>
#include <orvik/resources/Animation.h>
#include <orvik/resources/SpriteReader.h>
#include <orvik/resources/XpReader.h>
#include <orvik/world/WorldManager.h>

namespace ov {

namespace {

const int64_t LOOK_MICROSECONDS = 1000000;
// Compared with the whole logged line, while the text below is searched for within a line, because
// the file's name comes before it. It must match what XpReader::readFrame puts together.
const char* const CUT_SHORT = "getLine(): Error! Unexpected end of file.";
const char* const XP_CUT_SHORT = "': the gzip data ends early.";

/// Brings an object that shows `sprite`, just replaced, to the sprite's new frames and size.
void refit(Object& object, const Sprite& sprite, const Box& old_box) {
  Animation animation = object.getAnimation();
  if (animation.getSprite() != &sprite)
    return;
  // With 3 new frames an index of 5 becomes 2; a sprite without frames gives 0 rather than -1.
  int last_frame = std::max(sprite.getFrameCount() - 1, 0);
  if (animation.getIndex() > last_frame) {
    animation.setIndex(last_frame);
    object.setAnimation(animation);
  }
  if (object.getBox() == old_box)
    object.setBox(animation.getBox());
}

/// Puts `fresh` in the place of `sprite`: every object showing the sprite draws the new frames
/// from its next draw on, with its frame index brought within the new frame count, and its
/// box follows the new size when it was the sprite's box.
void replaceSprite(Sprite& sprite, Sprite&& fresh) {
  Animation before;
  before.setSprite(&sprite);
  // Taken before the assignment below, after which the old size is lost. An object whose box
  // differs from it keeps its own box.
  Box old_box = before.getBox();
  sprite = std::move(fresh);
  ObjectList all = WorldManager::getInstance().getAllObjects(true);
  ObjectListIterator li(&all);
  for (li.first(); !li.isDone(); li.next())
    refit(*li.currentObject(), sprite, old_box);
}

}  // namespace

SpriteWatcher::SpriteWatcher() : last_look(platform::nowMicroseconds()) {}

void SpriteWatcher::watch(const std::string& file, Sprite* sprite, const std::vector<FileStamp>& stamps) {
  Watched watched;
  watched.file = file;
  watched.sprite = sprite;
  watched.seen = stamps;
  files.push_back(watched);
}

bool SpriteWatcher::stampsOf(const std::string& file, std::vector<FileStamp>& stamps) {
  std::vector<std::string> sources = spriteSourceFiles(file);
  stamps.assign(sources.size(), FileStamp());
  // Only the first file, the named one, has to exist. A listed picture that is missing leaves an
  // empty stamp, so its arrival later counts as a change.
  for (std::size_t i = 0; i < sources.size(); i++)
    if (!platform::fileStamp(sources[i], stamps[i]) && i == 0)
      return false;
  return true;
}

void SpriteWatcher::look() {
  int64_t now = platform::nowMicroseconds();
  if (now - last_look < LOOK_MICROSECONDS)
    return;
  last_look = now;
  for (Watched& watched : files)
    lookAt(watched);
}

void SpriteWatcher::lookAt(Watched& watched) const {
  std::vector<FileStamp> stamps;
  if (!stampsOf(watched.file, stamps)) {
    if (!watched.gone)
      LogManager::getInstance().writeLog(
          "RM::reloadChangedSprites(): Warning! Sprite file '%s' is gone; sprite '%s' stays as it was.",
          watched.file.c_str(), watched.sprite->getLabel().c_str());
    watched.gone = true;
    return;
  }
  watched.gone = false;
  if (stamps != watched.seen)
    reload(watched, stamps);
}

void SpriteWatcher::reload(Watched& watched, const std::vector<FileStamp>& stamps) const {
  LogManager& log_manager = LogManager::getInstance();
  const std::string label = watched.sprite->getLabel();
  std::unique_ptr<Sprite> fresh;
  std::vector<std::string> messages =
      log_manager.collectLines([&] { fresh = readSprite(watched.file, label); });
  if (fresh) {
    replaceSprite(*watched.sprite, std::move(*fresh));
    watched.seen = stamps;
    watched.cut_short = false;
    log_manager.writeLog("RM::reloadChangedSprites(): Sprite '%s' reloaded from '%s'.", label.c_str(),
                         watched.file.c_str());
    return;
  }
  bool cut_short = std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
    return message == CUT_SHORT || message.find(XP_CUT_SHORT) != std::string::npos;
  });
  // The first cut-short read returns with `seen` unchanged, so the next look reads the file again.
  // If the stamps are still the same then, the failure is reported below; if they moved on, the
  // wait starts afresh with the new stamps.
  if (cut_short && !(watched.cut_short && watched.cut_short_stamps == stamps)) {
    watched.cut_short = true;
    watched.cut_short_stamps = stamps;
    return;
  }
  // Marks the faulty file as seen, so that it is not read and reported again every second, only
  // after its next change.
  watched.seen = stamps;
  watched.cut_short = false;
  for (const std::string& message : messages)
    log_manager.writeLog("%s", message.c_str());
  log_manager.writeLog("RM::reloadChangedSprites(): Sprite '%s' stays as it was.", label.c_str());
}

}  // namespace ov

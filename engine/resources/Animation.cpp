/*
 * Plays a sprite frame by frame, counting draws to decide when the next frame is due, and turns
 * that state into attribute text and back. Drawing hands the current frame to the sprite first and
 * advances afterwards. The setters raise a change flag that lets an unselective write skip an
 * animation that has not changed.
 */
#include <orvik/resources/Animation.h>

#include <limits>

#include <orvik/core/LogManager.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/resources/Sprite.h>
#include <orvik/serialization/Attribute.h>
#include <orvik/serialization/AttributeText.h>

namespace ov {

void Animation::setSprite(Sprite* new_sprite) {
  if (new_sprite)
    setName(new_sprite->getLabel());
  sprite = new_sprite;
  modified = true;
  // Only the frame is reset: the slowdown count stays, so a frozen animation shows frame 0 of the
  // new sprite and remains frozen.
  setIndex(0);
}

Sprite* Animation::getSprite() const { return sprite; }

void Animation::setName(std::string new_name) {
  if (new_name == sprite_name)
    return;
  sprite_name = std::move(new_name);
  modified = true;
}

std::string Animation::getName() const { return sprite_name; }

void Animation::setIndex(int new_index) {
  if (new_index == sprite_index)
    return;
  sprite_index = new_index;
  modified = true;
}

int Animation::getIndex() const { return sprite_index; }

void Animation::setSlowdownCount(int new_slowdown_count) {
  if (new_slowdown_count == sprite_slowdown_count)
    return;
  sprite_slowdown_count = new_slowdown_count;
  modified = true;
}

int Animation::getSlowdownCount() const { return sprite_slowdown_count; }

int Animation::draw(Vector position) {
  if (!sprite)
    return 0;
  int result = sprite->draw(sprite_index, position, sprite->getTransparency());
  if (sprite_slowdown_count != -1)
    advance();
  return result;
}

// Needs a sprite; draw() has checked for one. With a slowdown of 3 the count goes 1, 2, 3 over
// three draws, and the third resets it to 0 and moves to the next frame. A slowdown of 1 or less
// changes the frame at every draw.
void Animation::advance() {
  const int largest = std::numeric_limits<int>::max();
  // Stops at the largest int, since adding one more would overflow.
  setSlowdownCount(sprite_slowdown_count < largest ? sprite_slowdown_count + 1 : largest);
  if (sprite_slowdown_count < sprite->getSlowdown())
    return;
  setSlowdownCount(0);
  // With 4 frames, index 3 or anything above it goes back to 0.
  setIndex(sprite_index < sprite->getFrameCount() - 1 ? sprite_index + 1 : 0);
}

Box Animation::getBox() const {
  if (!sprite)
    return Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
  const float width = static_cast<float>(sprite->getWidth());
  const float height = static_cast<float>(sprite->getHeight());
  return Box(Vector(-width * 0.5f, -height * 0.5f), width, height);
}

std::string Animation::serialize(std::string attr) {
  if (!isSelected(attr, "ANIMATION,", modified))
    return "";
  modified = false;
  return attributePair("sprite_name", sprite_name) + attributePair("sprite_index", toString(sprite_index)) +
         attributePair("sprite_slowdown_count", toString(sprite_slowdown_count));
}

int Animation::deserialize(std::string text) {
  const LogManager& log_manager = LogManager::getInstance();
  match(text, "");
  std::string value;
  // The sprite comes before the index, because setSprite() returns to frame 0 and would undo an
  // index already restored.
  if (lookUp("sprite_name", value)) {
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Animation::deserialize(): sprite_name is '%s'", value.c_str());
    Sprite* found = ResourceManager::getInstance().getSprite(value);
    if (found)
      setSprite(found);
    else
      log_manager.writeLog("Animation::Match(): Sprite '%s' not found", value.c_str());
    // The name is kept even when no such sprite was found, so a later serialize() still writes it.
    setName(value);
  }
  if (lookUp("sprite_index", value)) {
    int new_index = readInt(value);
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Animation::deserialize(): sprite_index is %d", new_index);
    setIndex(new_index);
  }
  if (lookUp("sprite_slowdown_count", value)) {
    int new_slowdown_count = readInt(value);
    log_manager.writeLog(LogLevel::ATTRIBUTE, "Animation::deserialize(): sprite_slowdown_count is %d",
                         new_slowdown_count);
    setSlowdownCount(new_slowdown_count);
  }
  return 0;
}

}  // namespace ov

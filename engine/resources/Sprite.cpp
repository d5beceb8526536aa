/*
 * Holds the frames of a sprite with the settings they are drawn with, and draws one frame on
 * request. addFrame fills the vector up to the capacity set at construction, while getFrame and
 * draw check their index against the frames added so far, not against that capacity. Width and
 * height are only stored: nothing here compares them with the frames.
 */
#include <orvik/resources/Sprite.h>

#include <orvik/core/LogManager.h>

namespace ov {

Sprite::Sprite(int max_frames) : max_frame_count(max_frames) {
  if (max_frames < 0) {
    LogManager::getInstance().writeLog("Sprite::Sprite(): Error! Unable to allocate %d frames.", max_frames);
    max_frame_count = 0;
  }
}

int Sprite::addFrame(Frame new_frame) {
  // With a capacity of 2, the counts 0 and 1 pass and the third call gives -1.
  if (getFrameCount() >= max_frame_count)
    return -1;
  frames.push_back(std::move(new_frame));
  return 0;
}

Frame Sprite::getFrame(int frame_number) const {
  if (frame_number < 0 || frame_number >= getFrameCount())
    return Frame();
  return frames[frame_number];
}

int Sprite::getFrameCount() const { return static_cast<int>(frames.size()); }

void Sprite::setWidth(int new_width) { width = new_width; }

int Sprite::getWidth() const { return width; }

void Sprite::setHeight(int new_height) { height = new_height; }

int Sprite::getHeight() const { return height; }

void Sprite::setColor(Color new_color) { color = new_color; }

Color Sprite::getColor() const { return color; }

void Sprite::setSlowdown(int new_sprite_slowdown) { slowdown = new_sprite_slowdown; }

int Sprite::getSlowdown() const { return slowdown; }

void Sprite::setTransparency(char32_t new_transparency) { transparency = new_transparency; }

char32_t Sprite::getTransparency() const { return transparency; }

void Sprite::setLabel(std::string new_label) { label = std::move(new_label); }

std::string Sprite::getLabel() const { return label; }

int Sprite::draw(int frame_number, Vector position, char32_t frame_transparency) const {
  if (frame_number < 0 || frame_number >= getFrameCount())
    return 0;
  // The transparent character is the caller's; the one stored in the sprite is not used here.
  return frames[frame_number].draw(position, color, frame_transparency);
}

}  // namespace ov

#include <orvik/resources/Frame.h>

#include <orvik/display/DisplayManager.h>

namespace ov {

Frame::Frame(int new_width, int new_height, std::string frame_str)
    : width(new_width), height(new_height), chars(std::move(frame_str)) {}

int Frame::getWidth() const { return width; }

int Frame::getHeight() const { return height; }

std::string Frame::getString() const { return chars; }

int Frame::draw(Vector position, Color color, char transparency) const {
  if (chars.empty())
    return 0;
  const float x_offset = (width - 1) * 0.5f;
  const float y_offset = (height - 1) * 0.5f;
  DisplayManager& display_manager = DisplayManager::getInstance();
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      const size_t index = static_cast<size_t>(y) * width + x;
      if (index >= chars.size())
        return 0;
      const char c = chars[index];
      if (transparency != 0 && c == transparency)
        continue;
      Vector cell(position.getX() + x - x_offset, position.getY() + y - y_offset);
      if (display_manager.drawChar(cell, c, color) != 0)
        return -1;
    }
  }
  return 0;
}

}  // namespace ov

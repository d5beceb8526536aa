#include "support/WindowImage.h"

#include <SFML/Graphics/Texture.hpp>

#include "display/DisplayManager.h"

namespace ovtest {

sf::Image windowImage() {
  sf::RenderWindow& window = *ov::DisplayManager::getInstance().getWindow();
  sf::Texture texture;
  texture.create(window.getSize().x, window.getSize().y);
  texture.update(window);
  return texture.copyToImage();
}

int countPixels(const sf::Image& image, sf::Color color) {
  int count = 0;
  for (unsigned y = 0; y < image.getSize().y; y++)
    for (unsigned x = 0; x < image.getSize().x; x++)
      count += image.getPixel(x, y) == color;
  return count;
}

}  // namespace ovtest

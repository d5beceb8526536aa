#include "support/WindowImage.h"

#include <SFML/Graphics/Texture.hpp>

#include <orvik/display/DisplayManager.h>

// Last: Xlib defines macros (Status, None, Bool) that other headers would trip over.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ovtest {

sf::Image windowImage() {
  sf::RenderWindow& window = *ov::DisplayManager::getInstance().getWindow();
  sf::Texture texture;
  texture.create(window.getSize().x, window.getSize().y);
  texture.update(window);
  return texture.copyToImage();
}

sf::Image shownImage(unsigned long x_window_id, int left, int top, int width, int height) {
  sf::Image image;
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return image;
  XWindowAttributes attributes;
  XImage* shot = nullptr;
  if (XGetWindowAttributes(display, x_window_id, &attributes)) {
    if (width <= 0 || height <= 0) {
      width = attributes.width;
      height = attributes.height;
    }
    shot = XGetImage(display, x_window_id, left, top, static_cast<unsigned>(width),
                     static_cast<unsigned>(height), AllPlanes, ZPixmap);
  }
  if (shot) {
    image.create(static_cast<unsigned>(width), static_cast<unsigned>(height));
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++) {
        unsigned long pixel = XGetPixel(shot, x, y);
        image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                       sf::Color(static_cast<sf::Uint8>((pixel & shot->red_mask) >> 16),
                                 static_cast<sf::Uint8>((pixel & shot->green_mask) >> 8),
                                 static_cast<sf::Uint8>(pixel & shot->blue_mask)));
      }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  return image;
}

int countPixels(const sf::Image& image, sf::Color color) {
  int count = 0;
  for (unsigned y = 0; y < image.getSize().y; y++)
    for (unsigned x = 0; x < image.getSize().x; x++)
      count += image.getPixel(x, y) == color;
  return count;
}

}  // namespace ovtest

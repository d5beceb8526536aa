/*
 * Reads window pixels by two routes: from the display manager's render window through a texture,
 * and from the X server over a separate connection. The second route clips the wanted rectangle to
 * the part on the screen, fetches it and converts it pixel by pixel. Xlib's error handler belongs
 * to the whole process and reports here through one shared flag, so two such reads must not run at
 * the same time.
 */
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
  // update() needs a texture at least as large as the window it copies from.
  texture.create(window.getSize().x, window.getSize().y);
  texture.update(window);
  return texture.copyToImage();
}

namespace {

/// Set by the error handler while a window is being read.
bool read_failed = false;

// Xlib's default handler ends the process on an error. This one lets the read carry on and leaves
// the flag for shownImage() to check.
int noteReadError(Display*, XErrorEvent*) {
  read_failed = true;
  return 0;
}

/// The part of the rectangle of `window` that lies on the screen, in the window's pixels;
/// empty when the window cannot be looked at or lies off the screen.
sf::IntRect visiblePart(Display* display, Window window, sf::IntRect wanted) {
  XWindowAttributes window_attributes;
  XWindowAttributes screen_attributes;
  Window child = 0;
  int x = 0;
  int y = 0;
  if (!XGetWindowAttributes(display, window, &window_attributes) ||
      !XGetWindowAttributes(display, window_attributes.root, &screen_attributes) ||
      !XTranslateCoordinates(display, window, window_attributes.root, 0, 0, &x, &y, &child))
    return sf::IntRect();
  // A width or height of 0, the default in shownImage(), asks for the whole window.
  if (wanted.width <= 0 || wanted.height <= 0)
    wanted = sf::IntRect(0, 0, window_attributes.width, window_attributes.height);
  // The screen is expressed in the window's own coordinates. A 300 x 200 window at (-50, 20) on a
  // 1000 x 800 screen puts the screen at (50, -20), which leaves the part (50, 0) of 250 x 200.
  // XGetImage refuses a rectangle that reaches off the screen, hence the clipping.
  sf::IntRect on_screen(-x, -y, screen_attributes.width, screen_attributes.height);
  sf::IntRect in_window(0, 0, window_attributes.width, window_attributes.height);
  sf::IntRect part;
  if (!wanted.intersects(on_screen, part) || !part.intersects(in_window, part))
    return sf::IntRect();
  return part;
}

}  // namespace

sf::Image shownImage(unsigned long x_window_id, int left, int top, int width, int height) {
  sf::Image image;
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return image;
  read_failed = false;
  // Installed before the first request that names the window, since a window already gone raises
  // an error there.
  XErrorHandler previous = XSetErrorHandler(noteReadError);
  sf::IntRect part = visiblePart(display, x_window_id, sf::IntRect(left, top, width, height));
  XImage* shot = nullptr;
  if (part.width > 0 && part.height > 0)
    shot = XGetImage(display, x_window_id, part.left, part.top, static_cast<unsigned>(part.width),
                     static_cast<unsigned>(part.height), AllPlanes, ZPixmap);
  // Errors arrive asynchronously; the sync brings in the outstanding ones while this handler is
  // still in place.
  XSync(display, False);
  XSetErrorHandler(previous);
  if (shot && !read_failed) {
    image.create(static_cast<unsigned>(part.width), static_cast<unsigned>(part.height));
    for (int y = 0; y < part.height; y++)
      for (int x = 0; x < part.width; x++) {
        // The shifts expect red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8000
        // becomes 255, 128, 0.
        unsigned long pixel = XGetPixel(shot, x, y);
        image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                       sf::Color(static_cast<sf::Uint8>((pixel & shot->red_mask) >> 16),
                                 static_cast<sf::Uint8>((pixel & shot->green_mask) >> 8),
                                 static_cast<sf::Uint8>(pixel & shot->blue_mask)));
      }
  }
  // Freed outside the block above, as an image may have arrived even though an error was noted.
  if (shot)
    XDestroyImage(shot);
  XCloseDisplay(display);
  return image;
}

// Alpha is compared too; images from shownImage() are fully opaque.
int countPixels(const sf::Image& image, sf::Color color) {
  int count = 0;
  for (unsigned y = 0; y < image.getSize().y; y++)
    for (unsigned x = 0; x < image.getSize().x; x++)
      count += image.getPixel(x, y) == color;
  return count;
}

}  // namespace ovtest

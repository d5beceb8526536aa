#ifndef OV_TEST_WINDOW_IMAGE_H
#define OV_TEST_WINDOW_IMAGE_H

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

namespace ovtest {

/// Everything drawn in the display manager's window since it was last cleared, read back
/// before it is presented.
sf::Image windowImage();

/// What the X server shows of a window now, as the player sees it, read over a connection of
/// its own: all of it, or the rectangle of `width` x `height` pixels from (`left`, `top`). Of a
/// window that reaches past the screen's edge only the part on the screen is read, so that the
/// image is smaller and starts at the window's first visible pixel. An empty image when the
/// window cannot be read, or none of it is on the screen.
sf::Image shownImage(unsigned long x_window_id, int left = 0, int top = 0, int width = 0, int height = 0);

/// How many pixels of the image have exactly this colour.
int countPixels(const sf::Image& image, sf::Color color);

}  // namespace ovtest

#endif

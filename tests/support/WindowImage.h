#ifndef OV_TEST_WINDOW_IMAGE_H
#define OV_TEST_WINDOW_IMAGE_H

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

namespace ovtest {

/// Everything drawn in the display manager's window since it was last cleared, read back
/// before it is presented.
sf::Image windowImage();

/// What the X server shows of a window now, as the player sees it, read over a connection of
/// its own: all of it, or the rectangle of `width` x `height` pixels from (`left`, `top`); an
/// empty image when the window cannot be read.
sf::Image shownImage(unsigned long x_window_id, int left = 0, int top = 0, int width = 0, int height = 0);

/// How many pixels of the image have exactly this colour.
int countPixels(const sf::Image& image, sf::Color color);

}  // namespace ovtest

#endif

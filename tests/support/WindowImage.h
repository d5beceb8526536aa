#ifndef OV_TEST_WINDOW_IMAGE_H
#define OV_TEST_WINDOW_IMAGE_H

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

namespace ovtest {

/// Everything drawn in the display manager's window since it was last cleared, read back
/// before it is presented.
sf::Image windowImage();

/// What the X server shows of a window now, as the player sees it, read over a connection of
/// its own; an empty image when the window cannot be read.
sf::Image shownImage(unsigned long x_window_id);

/// How many pixels of the image have exactly this colour.
int countPixels(const sf::Image& image, sf::Color color);

}  // namespace ovtest

#endif

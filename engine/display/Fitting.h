#ifndef OV_FITTING_H
#define OV_FITTING_H

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace ov {

/// Where the picture of the grid, drawn in the configured size, sits in a window of any size:
/// scaled to the largest size that fits with the cells' shape kept, centred, the rest of the
/// window left to bars of the background colour. With whole-number scaling a window at least
/// as large as the configured size scales by a whole number only, so that every cell covers
/// the same number of pixels; a smaller window scales down by what fits.
class Fitting {
 public:
  /// The configured size shown as it is, in a window of that size.
  Fitting() = default;
  Fitting(sf::Vector2u configured, sf::Vector2u window, bool whole_scaling);

  /// The largest size of the configured size's shape within `bounds`, in whole pixels.
  static sf::Vector2u largestWithin(sf::Vector2u configured, sf::Vector2u bounds);

  /// The picture's size in window pixels, and its top-left corner in the window.
  ///@{
  sf::Vector2u getPictureSize() const;
  sf::Vector2i getOffset() const;
  ///@}

  /// Window pixels to a configured pixel, per axis; 1 when the window has the configured size.
  sf::Vector2f getScale() const;

  /// The view that draws the configured pixels onto the picture's place in the window.
  sf::View getView() const;

  /// Where a window pixel lies in configured pixels; a pixel in the bars lies outside the
  /// configured size, left of or above it when negative.
  sf::Vector2f toConfigured(sf::Vector2i window_pixel) const;

 private:
  sf::Vector2u configured{1, 1};
  sf::Vector2u window{1, 1};
  sf::Vector2u picture{1, 1};
  sf::Vector2i offset;
};

}  // namespace ov

#endif

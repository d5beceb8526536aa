/*
 * Works out where a picture of fixed shape sits in a window, and converts between the two. The
 * constructor does the arithmetic once, raising every size to at least 1 so that no later ratio
 * divides by zero. The getters, the view and the pointer conversion then only read that result.
 */
#include <orvik/display/Fitting.h>

#include <algorithm>
#include <cmath>

namespace ov {

namespace {

float ratio(unsigned a, unsigned b) { return static_cast<float>(a) / static_cast<float>(b); }

unsigned scaled(unsigned size, float scale) {
  return std::max(1u, static_cast<unsigned>(std::lround(static_cast<float>(size) * scale)));
}

}  // namespace

Fitting::Fitting(sf::Vector2u new_configured, sf::Vector2u new_window, bool whole_scaling)
    : configured(std::max(new_configured.x, 1u), std::max(new_configured.y, 1u)),
      window(std::max(new_window.x, 1u), std::max(new_window.y, 1u)) {
  // The tighter axis decides. 1024x768 in 1920x1080 gives min(1.875, 1.40625), so a picture of
  // 1440x1080 at offset (240, 0); whole scaling floors that to 1, giving 1024x768 at (448, 156).
  float scale = std::min(ratio(window.x, configured.x), ratio(window.y, configured.y));
  // Below 1 the floor would be 0 and shrink the picture to a single pixel.
  if (whole_scaling && scale >= 1)
    scale = std::floor(scale);
  // Capping at the window keeps the unsigned subtractions for the offset from wrapping.
  picture = sf::Vector2u(std::min(scaled(configured.x, scale), window.x),
                         std::min(scaled(configured.y, scale), window.y));
  offset =
      sf::Vector2i(static_cast<int>(window.x - picture.x) / 2, static_cast<int>(window.y - picture.y) / 2);
}

sf::Vector2u Fitting::largestWithin(sf::Vector2u configured, sf::Vector2u bounds) {
  return Fitting(configured, bounds, false).getPictureSize();
}

sf::Vector2u Fitting::getPictureSize() const { return picture; }

sf::Vector2i Fitting::getOffset() const { return offset; }

sf::Vector2f Fitting::getScale() const {
  return sf::Vector2f(ratio(picture.x, configured.x), ratio(picture.y, configured.y));
}

sf::View Fitting::getView() const {
  sf::View view(sf::FloatRect(0, 0, static_cast<float>(configured.x), static_cast<float>(configured.y)));
  view.setViewport(sf::FloatRect(ratio(static_cast<unsigned>(offset.x), window.x),
                                 ratio(static_cast<unsigned>(offset.y), window.y), ratio(picture.x, window.x),
                                 ratio(picture.y, window.y)));
  return view;
}

sf::Vector2f Fitting::toConfigured(sf::Vector2i window_pixel) const {
  sf::Vector2f scale = getScale();
  return sf::Vector2f(static_cast<float>(window_pixel.x - offset.x) / scale.x,
                      static_cast<float>(window_pixel.y - offset.y) / scale.y);
}

}  // namespace ov

#ifndef OV_QUADS_H
#define OV_QUADS_H

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Vertex.hpp>

namespace ov {

/// Vertices in drawing order, six to a quad (two triangles).
using Quads = std::vector<sf::Vertex>;

const std::size_t QUAD_VERTICES = 6;

/// The corners of the quad that begins at vertex `first`.
Quads::const_iterator quadAt(const Quads& quads, std::size_t first);

/// The two triangles of the quad with corners `top_left` and `bottom_right`, split along the
/// diagonal from top right to bottom left.
std::array<sf::Vertex, QUAD_VERTICES> quadCorners(sf::Vector2f top_left, sf::Vector2f bottom_right,
                                                  sf::Color color, sf::Vector2f tex_top_left,
                                                  sf::Vector2f tex_bottom_right);

/// The smallest rectangle that holds both.
sf::IntRect join(sf::IntRect a, sf::IntRect b);

long area(sf::IntRect rect);

/// The pixels of a picture of `size` pixels that drawing the quad beginning at vertex `first`
/// can touch, a pixel to spare on every side; empty when the quad lies outside the picture.
sf::IntRect quadBounds(const Quads& quads, std::size_t first, sf::Vector2u size);

/// Rectangles of a picture of `size` pixels outside which drawing `after` on a clear picture
/// gives the same pixels as drawing `before`: every pixel outside them meets the same
/// triangles in the same order. Empty when the two are the same; nothing when the rectangles
/// would cover more than half the picture.
std::optional<std::vector<sf::IntRect>> changedRegions(const Quads& before, const Quads& after,
                                                       sf::Vector2u size);

}  // namespace ov

#endif

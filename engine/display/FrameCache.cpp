#include <orvik/display/FrameCache.h>

#include <algorithm>

#include <SFML/OpenGL.hpp>

namespace ov {

namespace {

bool allAt(Quads::const_iterator corners, sf::Vector2f sf::Vertex::*point) {
  return std::all_of(corners, corners + QUAD_VERTICES,
                     [&](const sf::Vertex& corner) { return corner.*point == (*corners).*point; });
}

/// Whether drawing the quad on the background can leave anything else: not when it has no
/// area, nor when it has the background's colour and samples a single texel, a white one.
bool paintsOverBackground(const Quads& quads, std::size_t first, sf::Color background) {
  auto corners = quadAt(quads, first);
  if (allAt(corners, &sf::Vertex::position))
    return false;
  bool plain = allAt(corners, &sf::Vertex::texCoords) &&
               std::all_of(corners, corners + QUAD_VERTICES,
                           [&](const sf::Vertex& corner) { return corner.color == background; });
  return !plain;
}

}  // namespace

bool FrameCache::create(sf::Vector2u size, sf::Color new_background) {
  background = new_background;
  last.clear();
  copies.clear();
  picture_shows_last = false;
  return picture.create(size.x, size.y);
}

bool FrameCache::show(const Quads& quads, const sf::Texture& glyphs, sf::RenderTarget& target) {
  std::optional<std::vector<sf::IntRect>> regions = regionsToRedraw(quads);
  bool changed = !regions || !regions->empty();
  if (changed)
    last.assign(quads.begin(), quads.end());
  picture_shows_last = regions.has_value();
  if (!picture_shows_last)
    return false;
  for (sf::IntRect region : *regions)
    redraw(region, quads, glyphs);
  if (changed) {
    picture.display();
    collectCopies(quads);
  }
  target.draw(copies.data(), copies.size(), sf::Triangles,
              sf::RenderStates(sf::BlendNone, sf::Transform::Identity, &picture.getTexture(), nullptr));
  return true;
}

std::optional<std::vector<sf::IntRect>> FrameCache::regionsToRedraw(const Quads& quads) const {
  std::optional<std::vector<sf::IntRect>> regions = changedRegions(last, quads, picture.getSize());
  if (regions && !picture_shows_last)
    regions = std::vector<sf::IntRect>{wholePicture()};
  return regions;
}

sf::IntRect FrameCache::wholePicture() const {
  return sf::IntRect(0, 0, static_cast<int>(picture.getSize().x), static_cast<int>(picture.getSize().y));
}

void FrameCache::redraw(sf::IntRect region, const Quads& quads, const sf::Texture& glyphs) {
  sf::Vector2u size = picture.getSize();
  touching.clear();
  for (std::size_t i = 0; i < quads.size(); i += QUAD_VERTICES) {
    if (!quadBounds(quads, i, size).intersects(region))
      continue;
    touching.insert(touching.end(), quadAt(quads, i), quadAt(quads, i) + QUAD_VERTICES);
  }
  // The scissor box keeps every pixel outside the region as it is; OpenGL counts its rows
  // from the bottom.
  picture.setActive(true);
  glEnable(GL_SCISSOR_TEST);
  glScissor(region.left, static_cast<GLint>(size.y) - region.top - region.height, region.width,
            region.height);
  picture.clear(background);
  picture.draw(touching.data(), touching.size(), sf::Triangles, sf::RenderStates(&glyphs));
  glDisable(GL_SCISSOR_TEST);
}

void FrameCache::collectCopies(const Quads& quads) {
  std::vector<sf::IntRect> parts;
  for (std::size_t i = 0; i < quads.size(); i += QUAD_VERTICES) {
    if (!paintsOverBackground(quads, i, background))
      continue;
    sf::IntRect part = quadBounds(quads, i, picture.getSize());
    if (!parts.empty() && parts.back().intersects(part))
      parts.back() = join(parts.back(), part);
    else
      parts.push_back(part);
  }
  long copied_area = 0;
  for (sf::IntRect part : parts)
    copied_area += area(part);
  if (copied_area >= area(wholePicture()))
    parts = {wholePicture()};
  copies.clear();
  for (sf::IntRect part : parts)
    addCopy(sf::FloatRect(part));
}

void FrameCache::addCopy(sf::FloatRect part) {
  sf::Vector2f top_left(part.left, part.top);
  sf::Vector2f bottom_right(part.left + part.width, part.top + part.height);
  auto corners = quadCorners(top_left, bottom_right, sf::Color::White, top_left, bottom_right);
  copies.insert(copies.end(), corners.begin(), corners.end());
}

}  // namespace ov

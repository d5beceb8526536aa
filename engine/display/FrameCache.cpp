/*
 * Keeps a rendered copy of the last frame and updates just the regions where the new quads differ.
 * Each show compares the new quads with the stored ones, redraws the differing regions under a
 * scissor box, rebuilds the list of parts worth copying and draws those on the target. The stored
 * quads, the flag saying whether the picture matches them and the copy list must stay in step, so
 * create comes first and resets all three.
 */
#include <orvik/display/FrameCache.h>

#include <algorithm>
#include <cmath>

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

bool FrameCache::create(sf::Vector2u new_frame_size, sf::Vector2u picture_size, sf::Color new_background) {
  frame_size = new_frame_size;
  scale = sf::Vector2f(static_cast<float>(picture_size.x) / static_cast<float>(frame_size.x),
                       static_cast<float>(picture_size.y) / static_cast<float>(frame_size.y));
  background = new_background;
  last.clear();
  copies.clear();
  picture_shows_last = false;
  if (!picture.create(picture_size.x, picture_size.y))
    return false;
  picture.setView(
      sf::View(sf::FloatRect(0, 0, static_cast<float>(frame_size.x), static_cast<float>(frame_size.y))));
  return true;
}

bool FrameCache::show(const Quads& quads, const sf::Texture& glyphs, sf::RenderTarget& target) {
  // Compared before the stored quads are overwritten below, since the difference is taken against
  // them.
  std::optional<std::vector<sf::IntRect>> regions = regionsToRedraw(quads);
  bool changed = !regions || !regions->empty();
  if (changed)
    last.assign(quads.begin(), quads.end());
  // Without regions the new quads are stored but the picture is left stale. If the next frame
  // resembles them, regionsToRedraw asks for the whole picture, which also makes the copy list
  // anew.
  picture_shows_last = regions.has_value();
  if (!picture_shows_last)
    return false;
  for (sf::IntRect region : *regions)
    redraw(region, quads, glyphs);
  if (changed) {
    picture.display();
    collectCopies(quads);
  }
  // Without blending the picture's pixels replace the target's, so parts that overlap can be
  // copied twice with the same result.
  target.draw(copies.data(), copies.size(), sf::Triangles,
              sf::RenderStates(sf::BlendNone, sf::Transform::Identity, &picture.getTexture(), nullptr));
  return true;
}

bool FrameCache::repeats(const Quads& quads) const {
  std::optional<std::vector<sf::IntRect>> regions = regionsToRedraw(quads);
  return picture_shows_last && regions && regions->empty();
}

bool FrameCache::releaseSpareMemory(std::size_t vertices) {
  bool released = false;
  for (Quads* p_quads : {&last, &touching, &copies}) {
    if (p_quads->capacity() > vertices && p_quads->size() <= vertices) {
      // The copy is allocated for the present contents, and the swap leaves the large buffer to
      // the temporary, which frees it.
      Quads(*p_quads).swap(*p_quads);
      released = true;
    }
  }
  return released;
}

std::optional<std::vector<sf::IntRect>> FrameCache::regionsToRedraw(const Quads& quads) const {
  std::optional<std::vector<sf::IntRect>> regions = changedRegions(last, quads, frame_size);
  // A stale picture can't be patched, even when the quads equal the stored ones.
  if (regions && !picture_shows_last)
    regions = std::vector<sf::IntRect>{wholePicture()};
  return regions;
}

sf::IntRect FrameCache::wholePicture() const {
  return sf::IntRect(0, 0, static_cast<int>(frame_size.x), static_cast<int>(frame_size.y));
}

sf::IntRect FrameCache::picturePixels(sf::IntRect region) const {
  // Rounded outwards, then widened by one. At scale 1.5 a region from 10 to 15 spans 15 to 22.5,
  // so pixels 14 to 24.
  int left = static_cast<int>(std::floor(static_cast<float>(region.left) * scale.x)) - 1;
  int top = static_cast<int>(std::floor(static_cast<float>(region.top) * scale.y)) - 1;
  int right = static_cast<int>(std::ceil(static_cast<float>(region.left + region.width) * scale.x)) + 1;
  int bottom = static_cast<int>(std::ceil(static_cast<float>(region.top + region.height) * scale.y)) + 1;
  return sf::IntRect(left, top, right - left, bottom - top);
}

void FrameCache::redraw(sf::IntRect region, const Quads& quads, const sf::Texture& glyphs) {
  touching.clear();
  for (std::size_t i = 0; i < quads.size(); i += QUAD_VERTICES) {
    // Unchanged quads that reach into the region are drawn again too, because the clear wipes
    // their part of it. Keeping their order keeps the overlaps as they were.
    if (!quadBounds(quads, i, frame_size).intersects(region))
      continue;
    touching.insert(touching.end(), quadAt(quads, i), quadAt(quads, i) + QUAD_VERTICES);
  }
  // The scissor box keeps every pixel outside the region as it is; OpenGL counts its rows
  // from the bottom.
  sf::IntRect pixels = picturePixels(region);
  // The scissor state belongs to the active OpenGL context, so the picture's must be current
  // before it is set.
  picture.setActive(true);
  glEnable(GL_SCISSOR_TEST);
  // In a picture 600 pixels high, a box with top 14 and height 10 starts at row 576 from the
  // bottom.
  glScissor(pixels.left, static_cast<GLint>(picture.getSize().y) - pixels.top - pixels.height, pixels.width,
            pixels.height);
  picture.clear(background);
  picture.draw(touching.data(), touching.size(), sf::Triangles, sf::RenderStates(&glyphs));
  // Left on, the box would also clip later drawing in this context.
  glDisable(GL_SCISSOR_TEST);
}

void FrameCache::collectCopies(const Quads& quads) {
  std::vector<sf::IntRect> parts;
  for (std::size_t i = 0; i < quads.size(); i += QUAD_VERTICES) {
    if (!paintsOverBackground(quads, i, background))
      continue;
    sf::IntRect part = quadBounds(quads, i, frame_size);
    // Only the latest part is tried, which suits quads that arrive in neighbouring order; parts
    // further back may still overlap.
    if (!parts.empty() && parts.back().intersects(part))
      parts.back() = join(parts.back(), part);
    else
      parts.push_back(part);
  }
  long copied_area = 0;
  for (sf::IntRect part : parts)
    copied_area += area(part);
  // Overlaps count twice in this sum, so the single whole copy may be chosen a little early, which
  // changes the cost but not the pixels.
  if (copied_area >= area(wholePicture()))
    parts = {wholePicture()};
  copies.clear();
  for (sf::IntRect part : parts)
    addCopy(sf::FloatRect(part));
}

void FrameCache::addCopy(sf::FloatRect part) {
  sf::Vector2f top_left(part.left, part.top);
  sf::Vector2f bottom_right(part.left + part.width, part.top + part.height);
  // Texture coordinates are in picture pixels and positions in frame pixels: at scale 1.5, frame x
  // 10 reads from 15.
  sf::Vector2f tex_top_left(top_left.x * scale.x, top_left.y * scale.y);
  sf::Vector2f tex_bottom_right(bottom_right.x * scale.x, bottom_right.y * scale.y);
  auto corners = quadCorners(top_left, bottom_right, sf::Color::White, tex_top_left, tex_bottom_right);
  copies.insert(copies.end(), corners.begin(), corners.end());
}

}  // namespace ov

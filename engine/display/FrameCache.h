#ifndef OV_FRAME_CACHE_H
#define OV_FRAME_CACHE_H

#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <orvik/display/Quads.h>

namespace ov {

/// Keeps the picture of a frame made only of batched characters in a texture of the size it
/// has in the window. A frame that repeats it, or changes a small part of it, then costs the
/// redrawing of the part that changed and a copy of the picture to the window, instead of
/// every cell again; the whole picture reaches the window in every frame.
///
/// Quads and regions are in frame pixels, the configured ones; the picture holds
/// `picture_size` pixels for the frame's `frame_size`, and the target's view is expected to
/// draw frame pixels at that scale.
class FrameCache {
 public:
  /// A picture on `background`; false when no texture could be made for it.
  bool create(sf::Vector2u frame_size, sf::Vector2u picture_size, sf::Color background);

  /// Draws the frame's quads, textured from `glyphs`, on `target`, cleared to the background,
  /// from the picture, after redrawing the picture where they differ from the quads it holds.
  /// False, with nothing drawn, when most of the picture would change or the picture is out of
  /// date: the caller draws the quads itself, and the picture is made again when the next
  /// frame is alike. A quad of the background's colour that samples a single texel of
  /// `glyphs`, its white square, paints plain background.
  bool show(const Quads& quads, const sf::Texture& glyphs, sf::RenderTarget& target);

  /// Whether the picture shows exactly these quads, as the last call of show() drew them.
  bool repeats(const Quads& quads) const;

  /// Gives back what its buffers hold beyond room for `vertices` vertices, when what they hold
  /// now fits in that; true when it gave back anything.
  bool releaseSpareMemory(std::size_t vertices);

 private:
  std::optional<std::vector<sf::IntRect>> regionsToRedraw(const Quads& quads) const;
  sf::IntRect wholePicture() const;
  /// Clears `region` of the picture and draws in it, in order, the quads that touch it.
  void redraw(sf::IntRect region, const Quads& quads, const sf::Texture& glyphs);
  void collectCopies(const Quads& quads);
  /// A part of the picture, in pixels, to copy to the same place of the target.
  void addCopy(sf::FloatRect part);

  /// The pixels of the picture that hold `region`, on every side a whole one to spare.
  sf::IntRect picturePixels(sf::IntRect region) const;

  sf::RenderTexture picture;
  sf::Vector2u frame_size;
  /// Picture pixels per frame pixel, per axis.
  sf::Vector2f scale{1, 1};
  sf::Color background;
  /// The quads that the last call was given, and whether the picture shows them.
  Quads last;
  bool picture_shows_last = false;
  /// The quads that touch the region being redrawn, kept between frames.
  Quads touching;
  /// The parts of the picture that can hold more than the background, which are all that a
  /// frame copies, textured from the picture at the same place: the bounds of the quads that
  /// paint anything else, joined where they overlap, or the whole picture when they would
  /// cover as much.
  Quads copies;
};

}  // namespace ov

#endif

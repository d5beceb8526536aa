#ifndef OV_ANIMATION_H
#define OV_ANIMATION_H

#include <string>

#include <orvik/world/Box.h>
#include <orvik/world/Vector.h>

namespace ov {

class Sprite;

/// What an object needs to play a sprite: the sprite, the frame showing next and how many
/// draws that frame has been shown for. A value, copied with its object's animation.
class Animation {
 public:
  Animation() = default;
  virtual ~Animation() = default;

  /// Plays `new_sprite` from frame 0 and takes its label as the name; null keeps the name
  /// and draws nothing.
  void setSprite(Sprite* new_sprite);

  /// The sprite playing, or null.
  Sprite* getSprite() const;

  /// The label of the sprite, kept to find it again when the animation is restored from
  /// attribute text.
  ///@{
  void setName(std::string new_name);
  std::string getName() const;
  ///@}

  /// No range check: an index beyond the sprite draws nothing until the next advance wraps.
  void setIndex(int new_index);

  /// The frame drawn next, from 0.
  int getIndex() const;

  /// -1 freezes the animation on its current frame.
  void setSlowdownCount(int new_slowdown_count);

  /// Draws of the current frame so far, or -1 when frozen.
  int getSlowdownCount() const;

  /// Draws the current frame centred on a world position with the sprite's own transparent
  /// character, then advances one frame every `slowdown` draws unless frozen. The drawing's
  /// result; 0 without a sprite.
  int draw(Vector position);

  /// The sprite's size centred on the origin, or the default object box without a sprite.
  Box getBox() const;

  /// The "sprite_name", "sprite_index" and "sprite_slowdown_count" pairs, written when
  /// `attr` is "ALL", contains "ANIMATION,", or is empty while something changed since the
  /// last write; "" otherwise. Writing clears the change flag.
  virtual std::string serialize(std::string attr = "");

  /// Applies the pairs of `text`: the sprite (looked up by name), then index and slowdown
  /// count. An unknown sprite name keeps the current sprite. Always 0.
  virtual int deserialize(std::string text);

 private:
  void advance();

  Sprite* sprite = nullptr;  // not owned: sprites belong to the resource manager or their builder
  int sprite_index = 0;
  int sprite_slowdown_count = 0;
  std::string sprite_name;
  bool modified = true;
};

}  // namespace ov

#endif

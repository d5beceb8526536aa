#ifndef OV_SPRITE_H
#define OV_SPRITE_H

#include <string>
#include <vector>

#include <orvik/display/Color.h>
#include <orvik/resources/Frame.h>
#include <orvik/world/Vector.h>

namespace ov {

/// A labelled sequence of frames of one size, colour, transparent character and animation
/// slowdown. Its capacity is fixed at construction; frames are appended and never removed.
class Sprite {
 public:
  /// Room for `max_frames` frames, taken as frames are added so that a large capacity costs
  /// nothing up front. A negative capacity is logged and becomes 0.
  explicit Sprite(int max_frames);
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  /// Takes everything of `other`: a sprite read again from its file replaces the old one in
  /// place, so that every pointer to it shows the new frames.
  Sprite& operator=(Sprite&& other) = default;

  /// Appends a copy of the frame; -1, without a log line, when the sprite is full.
  int addFrame(Frame new_frame);

  /// A copy of frame `frame_number`, or the empty frame when out of range.
  Frame getFrame(int frame_number) const;

  /// The frames added so far.
  int getFrameCount() const;

  /// The size of every frame, in characters.
  ///@{
  void setWidth(int new_width);
  int getWidth() const;
  void setHeight(int new_height);
  int getHeight() const;
  ///@}

  /// The colour every character is drawn in.
  ///@{
  void setColor(Color new_color);
  Color getColor() const;
  ///@}

  /// Draws each frame stays up for; 0 and 1 both change the frame on every draw.
  ///@{
  void setSlowdown(int new_sprite_slowdown);
  int getSlowdown() const;
  ///@}

  /// The character that marks cells left undrawn; 0 for none.
  ///@{
  void setTransparency(char32_t new_transparency);
  char32_t getTransparency() const;
  ///@}

  /// The label it is found by in the resource manager.
  ///@{
  void setLabel(std::string new_label);
  std::string getLabel() const;
  ///@}

  /// Draws frame `frame_number` centred on a world position in the sprite's colour; an
  /// out-of-range number draws nothing and gives 0.
  int draw(int frame_number, Vector position, char32_t transparency) const;

 private:
  int width = 0;
  int height = 0;
  int max_frame_count = 0;
  Color color = WHITE;
  int slowdown = 1;
  char32_t transparency = 0;
  std::vector<Frame> frames;
  std::string label = "[Undefined]";
};

}  // namespace ov

#endif

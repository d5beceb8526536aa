#ifndef OV_SHAPE_H
#define OV_SHAPE_H

#include <cstdint>

#include <orvik/display/Color.h>
#include <orvik/display/Rgb.h>
#include <orvik/world/Vector.h>

namespace ov {

enum class ShapeType : int32_t {
  UNDEFINED_SHAPE = -1,
  CIRCLE,
  SQUARE,
  TRIANGLE,
};

/// A filled circle, square or triangle that an object can show at its position besides its
/// sprite. Every shape is drawn, in pixels, with one polygon shared for the whole program.
class Shape {
 public:
  /// A white, opaque circle whose size is the font scale times the whole pixels of the
  /// smaller cell dimension.
  Shape();

  /// Accepts `UNDEFINED_SHAPE` (nothing drawn) to `TRIANGLE`; any other value is logged
  /// and refused with -1, keeping the type.
  ///@{
  int setType(ShapeType new_type);
  ShapeType getType() const;
  ///@}

  /// The size in pixels.
  ///@{
  void setSize(float new_size);
  float getSize() const;
  ///@}

  /// The engine colour of the fill; `CUSTOM` after setCustomColor. White by default.
  ///@{
  void setColor(Color new_color);
  Color getColor() const;
  ///@}

  /// Fills with these components, or this colour, from now on: the colour becomes `CUSTOM`.
  ///@{
  void setCustomColor(unsigned char new_r, unsigned char new_g, unsigned char new_b);
  void setColor(Rgb new_color);
  ///@}

  /// The fill's alpha, 0 transparent to 255 opaque.
  ///@{
  void setOpacity(unsigned char new_opacity);
  unsigned char getOpacity() const;
  ///@}

  /// Draws the figure at a world position; in the terminal, as the cells it covers in its
  /// colour. Nothing without a window or terminal (logged at level 5) or for `UNDEFINED_SHAPE`.
  void draw(Vector position);

 private:
  Color color = WHITE;
  unsigned char r = 255;
  unsigned char g = 255;
  unsigned char b = 255;
  ShapeType type = ShapeType::CIRCLE;
  float size;
  unsigned char opacity = 255;
};

}  // namespace ov

#endif

#ifndef OV_CELL_GRAPHICS_H
#define OV_CELL_GRAPHICS_H

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <orvik/display/Quads.h>

namespace ov {

/// The edges of a cell in configured pixels. Neighbouring cells compute a shared edge the same
/// way, so that it has the same value in both.
struct CellEdges {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

/// Whether the character is drawn from its geometry rather than from the font: the box-drawing
/// characters (U+2500-U+257F) and the block elements and shades (U+2580-U+259F).
bool isCellGraphic(char32_t code_point);

/// Appends the quads that draw such a character in `cell`, in `color`, every corner textured
/// from the one texel `texel`. Lines and blocks reach the cell's edges, so that they meet their
/// neighbours' exactly; a shade is the whole cell in part of the colour's opacity. Lines are a
/// whole number of window pixels thick, given the size of one window pixel in configured pixels,
/// so that a line is equally thick wherever it lies and never thinner than a pixel. Nothing is
/// appended for any other character.
void appendCellGraphic(Quads& quads, char32_t code_point, CellEdges cell, sf::Vector2f window_pixel,
                       sf::Color color, sf::Vector2f texel);

}  // namespace ov

#endif

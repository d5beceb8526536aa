/*
 * Turns a shape's type, size, colour and opacity into an SFML circle with few or many points, and
 * draws it. draw maps the world position through the view to pixels, sets up the figure, then
 * sends it to the window or, with another front end, to fillCells. The figure is shared by all
 * shapes, so each draw must set its points, rotation, radius, place and colour again; anything
 * left out would carry over from the shape drawn before.
 */
#include <orvik/display/Shape.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <SFML/Graphics/CircleShape.hpp>

#include <orvik/core/Config.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/world/Geometry.h>

namespace ov {

namespace {

/// Created on the first draw, then only re-shaped, re-coloured and moved.
sf::CircleShape& sharedFigure() {
  static sf::CircleShape figure(0, 30);
  return figure;
}

/// A circle has one point per whole pixel of its size, 3 to 10 of them.
std::size_t circlePointCount(float size) {
  // 5.7 pixels give 5 points, 2 pixels still give 3, and 40 give 10.
  if (size > 10)
    return 10;
  return size >= 3 ? static_cast<std::size_t>(size) : 3;
}

/// Gives the figure the points, rotation, radius and place of `type` at pixel `p`; false for
/// `UNDEFINED_SHAPE`.
bool shapeFigure(sf::CircleShape& figure, ShapeType type, float size, Vector p) {
  float x = p.getX();
  float y = p.getY();
  switch (type) {
    case ShapeType::CIRCLE:
      figure.setPointCount(circlePointCount(size));
      figure.setRotation(0);
      figure.setRadius(size);
      figure.setPosition(x - size * 0.5f, y - size * 0.5f);
      return true;
    case ShapeType::SQUARE:
      figure.setPointCount(4);
      // Four points on a circle make a diamond, and 45 degrees lays its sides level. SFML turns it
      // about the corner of its box, not its middle, so the offsets differ from the other shapes'.
      figure.setRotation(45);
      figure.setRadius(size / Config::getInstance().getFontScale());
      figure.setPosition(x + size * 0.5f, y - size / 1.75f);
      return true;
    case ShapeType::TRIANGLE:
      figure.setPointCount(3);
      figure.setRotation(0);
      figure.setRadius(size * 0.5f);
      figure.setPosition(x - size * 0.5f, y - size * 0.5f);
      return true;
    default:
      return false;
  }
}

}  // namespace

Shape::Shape()
    : size(std::trunc(std::min(cellWidth(), cellHeight())) * Config::getInstance().getFontScale()) {}

int Shape::setType(ShapeType new_type) {
  // The test relies on UNDEFINED_SHAPE being the lowest value and TRIANGLE the highest.
  if (new_type < ShapeType::UNDEFINED_SHAPE || new_type > ShapeType::TRIANGLE) {
    LogManager::getInstance().writeLog("Shape::setType(): Unknown shape type %d. Ignoring.",
                                       static_cast<int>(new_type));
    return -1;
  }
  type = new_type;
  return 0;
}

ShapeType Shape::getType() const { return type; }

void Shape::setSize(float new_size) { size = new_size; }

float Shape::getSize() const { return size; }

void Shape::setColor(Color new_color) { color = new_color; }

Color Shape::getColor() const { return color; }

void Shape::setCustomColor(unsigned char new_r, unsigned char new_g, unsigned char new_b) {
  color = CUSTOM;
  r = new_r;
  g = new_g;
  b = new_b;
}

void Shape::setColor(Rgb new_color) { setCustomColor(new_color.r, new_color.g, new_color.b); }

void Shape::setOpacity(unsigned char new_opacity) { opacity = new_opacity; }

unsigned char Shape::getOpacity() const { return opacity; }

void Shape::draw(Vector position) {
  DisplayManager& display_manager = DisplayManager::getInstance();
  sf::RenderWindow* p_window = display_manager.getInputWindow() ? display_manager.getWindow() : nullptr;
  if (!p_window && !display_manager.getFrontEnd()) {
    LogManager::getInstance().writeLog(LogLevel::DETAIL, "Shape::draw(): DisplayManager window not defined.");
    return;
  }
  Vector pixels = spacesToPixels(worldToView(position));
  sf::CircleShape& figure = sharedFigure();
  // An engine colour is looked up here, at each draw, and overwrites r, g and b; CUSTOM keeps them
  // as they are.
  if (color != CUSTOM)
    colorToRGB(color, r, g, b);
  figure.setFillColor(sf::Color(r, g, b, opacity));
  if (!shapeFigure(figure, type, size, pixels))
    return;
  LogManager::getInstance().writeLog(LogLevel::ATTRIBUTE, "Shape::draw(): Drawing at (%.2f, %.2f)",
                                     pixels.getX(), pixels.getY());
  if (!p_window) {
    display_manager.fillCells(figure);
    return;
  }
  // Drawing that the display manager still holds back goes out first, or it would land on top of
  // this figure.
  display_manager.flush();
  p_window->draw(figure);
}

}  // namespace ov

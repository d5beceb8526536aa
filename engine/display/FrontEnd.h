#ifndef OV_FRONT_END_H
#define OV_FRONT_END_H

#include <SFML/Window/Event.hpp>

#include <orvik/display/CellFrame.h>

namespace ov {

/// Where the frames that the display manager fills are shown and where the player's input
/// comes from: the window, the terminal or the web page. One is chosen at start-up; a game
/// never knows which.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  /// Opens what shows a grid of `columns` x `rows` cells. 0, or -1 with its reasons in the log.
  virtual int open(int columns, int rows) = 0;

  /// Gives back everything `open` took, leaving the place as it was found.
  virtual void close() = 0;

  /// Shows a finished frame. The window draws in pixels from the display manager's draw calls
  /// instead, and presents what they drew here without reading the frame.
  virtual void show(const CellFrame& frame) = 0;

  /// Takes the next waiting input, without waiting: keys as the window's key events, and the
  /// mouse at the centre of its cell, in the grid's configured pixels. False when none waits.
  virtual bool pollEvent(sf::Event& event) = 0;

  /// Whether the player, or a lost connection, has asked the game to close.
  virtual bool isClosed() const = 0;
};

}  // namespace ov

#endif

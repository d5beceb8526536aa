#ifndef OV_WINDOW_FRONT_END_H
#define OV_WINDOW_FRONT_END_H

#include <memory>

#include <SFML/Graphics/RenderWindow.hpp>

#include <orvik/display/FrontEnd.h>
#include <orvik/window/DisplayConnection.h>

namespace ov {

class WindowWatch;

/// The SFML window on an X display: what opens, watches and closes it, and where its events
/// come from. The display manager draws in it straight, in pixels, from its draw calls; the
/// window shows what they drew, not the cell frame.
class WindowFrontEnd : public FrontEnd {
 public:
  WindowFrontEnd();
  ~WindowFrontEnd() override;

  /// Opens the window at the configured size in pixels (or the largest of its shape that the
  /// screen holds), centred on the screen, with the configured title and style; the grid's
  /// size in cells is the display manager's business. -1, with its reasons in the log and on
  /// standard error, when there is no display or no window.
  int open(int columns, int rows) override;
  void close() override;
  /// Presents what was drawn in the window since the last presentation; the frame is not read.
  void show(const CellFrame& frame) override;
  bool pollEvent(sf::Event& event) override;
  /// Once the window this front end opened has been closed; false before it opened.
  bool isClosed() const override;

  /// The window while open, else null.
  sf::RenderWindow* getWindow() const;
  /// Watches the window for X errors, its destruction and changes to what it shows; null
  /// without a window.
  WindowWatch* getWatch() const;

 private:
  std::unique_ptr<sf::RenderWindow> window;
  std::unique_ptr<WindowWatch> watch;
  /// Opened before SFML may connect, and held while the window is open.
  DisplayConnection display_connection;
};

}  // namespace ov

#endif

#ifndef OV_TEST_X_INPUT_H
#define OV_TEST_X_INPUT_H

#include <SFML/Window/Window.hpp>

#include <functional>
#include <string>

namespace ovtest {

/// Real X input for one window on the test's display. Keys and the pointer go through
/// xdotool, that is through the XTEST extension, exactly as a player's keyboard and mouse
/// would; the close request is the message a window manager sends when its close button is
/// pressed. Each operation waits until the X server has taken the request and returns
/// whether it succeeded; the events themselves reach the window asynchronously.
class XInput {
 public:
  explicit XInput(const sf::Window& window);

  /// A window by its X id, for example one of another process.
  explicit XInput(unsigned long x_window_id);

  /// Gives the window the keyboard focus.
  bool focus() const;

  /// Keys by X keysym name ("a", "F11", "Delete").
  bool key(const std::string& keysym) const;
  bool keyDown(const std::string& keysym) const;
  bool keyUp(const std::string& keysym) const;
  /// Sends the window one key event of its own, leaving what the keyboard holds as it is: half
  /// of the release and press by which the X server repeats a held key.
  bool sendKeyEvent(const std::string& keysym, bool press) const;

  /// Moves the pointer to a pixel of the window, counted from its top-left corner.
  bool moveTo(int x, int y) const;

  /// X mouse buttons: 1 left, 2 middle, 3 right.
  bool click(int button) const;
  /// Moves the pointer to a pixel of the window and clicks there, in one go.
  bool clickAt(int x, int y, int button = 1) const;
  bool buttonDown(int button) const;
  bool buttonUp(int button) const;

  /// Asks the window to close (WM_DELETE_WINDOW).
  bool requestClose() const;

  /// Destroys the window outright, as no window manager does but any program may.
  bool destroy() const;

  /// What a window manager and other programs do to a window; what the window showed is lost
  /// each time, except where the X server keeps it.
  ///@{
  /// Resizes the window to `width` x `height` pixels.
  bool resize(unsigned width, unsigned height) const;
  /// Moves the window's top-left corner to (`x`, `y`) of the screen.
  bool moveWindow(int x, int y) const;
  /// Unmaps the window and maps it again, as minimizing and restoring it does.
  bool minimizeAndRestore() const;
  /// Lays a white window of another client over this one and takes it away again.
  bool coverAndUncover() const;
  /// Paints the whole window white from another client, which tells the window nothing.
  bool paintWhite() const;
  ///@}

 private:
  bool xdotool(const std::string& arguments) const;

  unsigned long window_id;
};

/// Calls `step` until `done` holds or `seconds` of real time have passed, with a short real
/// sleep between calls; whether `done` held.
bool pumpUntil(const std::function<void()>& step, const std::function<bool()>& done, double seconds = 5);

}  // namespace ovtest

#endif

#ifndef OV_WINDOW_WATCH_H
#define OV_WINDOW_WATCH_H

#include <string>
#include <vector>

namespace ov {

/// Watches an X window from outside the window's library, on a connection of its own, so that
/// the library keeps all its events:
/// - Keeps the X window system's errors from ending the program, and tells whether the window
///   still exists. Xlib's default error handler ends the process on any error, and once another
///   program destroys the window (`xdotool windowclose`) every request on it fails. The first
///   watch installs a handler, for the rest of the process, that only notes each error; the
///   owner of the window takes the notes at a safe point, outside Xlib, and asks whether its
///   window is gone.
/// - Tells when the X server may have lost what the window shows, or shows it elsewhere: the
///   window was exposed, uncovered, mapped again, resized, moved or changed its visibility.
class WindowWatch {
 public:
  /// Watches the X window `handle`, as SFML gives it (getSystemHandle). Without a connection
  /// of its own the watch can say nothing: the window counts as there, and as changed.
  explicit WindowWatch(unsigned long handle);
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  /// The X errors noted since the last call, one text each ("BadDrawable (invalid Pixmap or
  /// Window parameter) in request 14.0 on 0x200006"); errors beyond the few kept are counted
  /// in `dropped`.
  std::vector<std::string> takeErrors(int& dropped);

  /// Whether the window has been destroyed. The X server is asked only after an error named
  /// the window, so that a healthy window costs nothing; once gone, it stays gone.
  bool isGone();

  /// Whether anything that may have lost or moved what the window shows happened since the
  /// previous call (or since watching began), without waiting; true without a connection.
  bool takeChanges();

 private:
  unsigned long window;
  /// The watch's own connection to the X server (a Display*), or null.
  void* display;
  bool gone = false;
  bool first_look = true;
};

}  // namespace ov

#endif

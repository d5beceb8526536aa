#ifndef OV_WINDOW_WATCHER_H
#define OV_WINDOW_WATCHER_H

namespace ov {

/// Tells when the X server may have lost what a window shows, or shows it elsewhere: the
/// window was exposed, uncovered, mapped again, resized, moved or changed its visibility. It
/// listens on a connection of its own, so that the window's library keeps all its events.
class WindowWatcher {
 public:
  WindowWatcher() = default;
  ~WindowWatcher();
  WindowWatcher(const WindowWatcher&) = delete;
  WindowWatcher& operator=(const WindowWatcher&) = delete;

  /// Starts watching the window with this X handle; false when there is no display to
  /// connect to, and then every call of takeChanges() answers true.
  bool watch(unsigned long window_handle);

  /// Whether anything above happened since the previous call (or since watching began),
  /// without waiting; true when nothing can be watched.
  bool takeChanges();

  /// Stops watching; takeChanges() then answers true.
  void stop();

 private:
  /// The watcher's own connection (an Xlib Display), null when not watching.
  void* p_display = nullptr;
  bool first_look = true;
};

}  // namespace ov

#endif

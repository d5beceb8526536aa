#ifndef OV_DISPLAY_CONNECTION_H
#define OV_DISPLAY_CONNECTION_H

namespace ov {

/// A connection of the engine's own to the X server named by DISPLAY, held while the window
/// is open. SFML ends the program when it cannot connect, so the display is tried here first,
/// a few times, before SFML is let near it. And SFML drops its connection between asking for
/// the screen's size and opening the window: an X server that resets when its last client
/// leaves (Xvfb without -noreset does) would refuse the next connection in that moment, unless
/// this one keeps it from being the last.
class DisplayConnection {
 public:
  DisplayConnection() = default;
  ~DisplayConnection();
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

  /// Connects, trying up to `tries` times `wait_ms` apart while the server refuses; false
  /// when every try failed. An open connection is kept.
  bool open(int tries, int wait_ms);

  void close();

 private:
  /// The Display*, or null.
  void* display = nullptr;
};

}  // namespace ov

#endif

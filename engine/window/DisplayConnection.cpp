#include <orvik/window/DisplayConnection.h>

#include <orvik/platform/Platform.h>

// Last: Xlib defines macros (Status, None, Bool) that other headers would trip over.
#include <X11/Xlib.h>

namespace ov {

DisplayConnection::~DisplayConnection() { close(); }

bool DisplayConnection::open(int tries, int wait_ms) {
  for (int tried = 0; !display && tried < tries; tried++) {
    if (tried > 0)
      platform::sleepMilliseconds(wait_ms);
    display = XOpenDisplay(nullptr);
  }
  return display != nullptr;
}

void DisplayConnection::close() {
  if (display)
    XCloseDisplay(static_cast<Display*>(display));
  display = nullptr;
}

}  // namespace ov

/*
 * Selects window events on a private X connection and empties that connection's queue at each
 * query, so a burst of events gives one positive answer.
 */
#include <orvik/platform/WindowWatcher.h>

#include <X11/Xlib.h>

namespace ov {

namespace {

Display* connection(void* p_display) { return static_cast<Display*>(p_display); }

}  // namespace

WindowWatcher::~WindowWatcher() { stop(); }

bool WindowWatcher::watch(unsigned long window_handle) {
  stop();
  first_look = true;
  Display* p_connection = XOpenDisplay(nullptr);
  if (!p_connection)
    return false;
  XSelectInput(p_connection, static_cast<Window>(window_handle),
               ExposureMask | StructureNotifyMask | VisibilityChangeMask);
  // Xlib buffers requests; flushing sends the selection now instead of at the first query.
  XFlush(p_connection);
  p_display = p_connection;
  return true;
}

bool WindowWatcher::takeChanges() {
  if (!p_display)
    return true;
  bool changed = first_look;
  first_look = false;
  Display* p_connection = connection(p_display);
  // XNextEvent blocks on an empty queue, so it is called only while events are pending.
  while (XPending(p_connection) > 0) {
    XEvent event;
    XNextEvent(p_connection, &event);
    changed = true;
  }
  return changed;
}

void WindowWatcher::stop() {
  if (p_display)
    XCloseDisplay(connection(p_display));
  p_display = nullptr;
}

}  // namespace ov

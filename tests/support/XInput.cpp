/*
 * Acts on one X window, known by its id, along two routes. Focus, real keys, the pointer and the
 * window's geometry go through xdotool commands, whose exit status is the result. Synthetic
 * events, covering and painting use Xlib on a connection opened and closed within the call, so the
 * X server sees a different client. Real keys name no window and go to whichever has the focus, so
 * focus() comes first; click() and the button calls act wherever the pointer is, so moveTo() comes
 * first.
 */
#include "support/XInput.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace ovtest {

namespace {

/// Sends `window` one event that `make` fills in, from a connection of its own, and waits until
/// the X server has taken it; false when there is no display, `make` refuses or the send fails.
bool sendToWindow(unsigned long window, long mask, const std::function<bool(Display*, XEvent&)>& make) {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return false;
  // Zeroed, so that `make` has to fill in only the type and the fields that type needs.
  XEvent event{};
  event.xany.display = display;
  event.xany.window = window;
  // `make` runs first, and its refusal keeps the event from being sent; the connection is still
  // closed below.
  bool sent = make(display, event) && XSendEvent(display, window, False, mask, &event) != 0;
  XSync(display, False);
  XCloseDisplay(display);
  return sent;
}

}  // namespace

// The handle is read once, here, so the window must already be open, and one created anew needs a
// new XInput.
XInput::XInput(const sf::Window& window) : XInput(static_cast<unsigned long>(window.getSystemHandle())) {}

XInput::XInput(unsigned long x_window_id) : window_id(x_window_id) {}

// The arguments reach the shell as they stand. Output is thrown away, and a missing xdotool counts
// as failure like any other non-zero status.
bool XInput::xdotool(const std::string& arguments) const {
  std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool XInput::focus() const { return xdotool("windowfocus --sync " + std::to_string(window_id)); }

bool XInput::key(const std::string& keysym) const { return xdotool("key " + keysym); }

bool XInput::keyDown(const std::string& keysym) const { return xdotool("keydown " + keysym); }

bool XInput::keyUp(const std::string& keysym) const { return xdotool("keyup " + keysym); }

bool XInput::sendKeyEvent(const std::string& keysym, bool press) const {
  return sendToWindow(window_id, press ? KeyPressMask : KeyReleaseMask, [&](Display* display, XEvent& event) {
    // The modifier state stays zero, so the event carries no Shift or Control, even if one is
    // held.
    event.xkey.type = press ? KeyPress : KeyRelease;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    event.xkey.keycode = XKeysymToKeycode(display, XStringToKeysym(keysym.c_str()));
    event.xkey.same_screen = True;
    // Keycode 0 means that no key of the current mapping produces the keysym; nothing is sent
    // then.
    return event.xkey.keycode != 0;
  });
}

bool XInput::moveTo(int x, int y) const {
  return xdotool("mousemove --sync --window " + std::to_string(window_id) + " " + std::to_string(x) + " " +
                 std::to_string(y));
}

bool XInput::click(int button) const { return xdotool("click " + std::to_string(button)); }

bool XInput::clickAt(int x, int y, int button) const {
  // Both commands run in one xdotool process, so no other call from the test can move the pointer
  // between them.
  return xdotool("mousemove --sync --window " + std::to_string(window_id) + " " + std::to_string(x) + " " +
                 std::to_string(y) + " click " + std::to_string(button));
}

bool XInput::buttonDown(int button) const { return xdotool("mousedown " + std::to_string(button)); }

bool XInput::buttonUp(int button) const { return xdotool("mouseup " + std::to_string(button)); }

bool XInput::requestClose() const {
  // With an empty event mask the X server delivers the message to the client that created the
  // window, whichever events it selected.
  return sendToWindow(window_id, NoEventMask, [](Display* display, XEvent& message) {
    message.xclient.type = ClientMessage;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes the data an array of longs: first the protocol's atom, then the time.
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    return true;
  });
}

// This does not ask the program, unlike requestClose(), which leaves it to the program how to
// answer.
bool XInput::destroy() const { return xdotool("windowclose " + std::to_string(window_id)); }

bool XInput::resize(unsigned width, unsigned height) const {
  return xdotool("windowsize --sync " + std::to_string(window_id) + " " + std::to_string(width) + " " +
                 std::to_string(height));
}

bool XInput::moveWindow(int x, int y) const {
  return xdotool("windowmove --sync " + std::to_string(window_id) + " " + std::to_string(x) + " " +
                 std::to_string(y));
}

bool XInput::minimizeAndRestore() const {
  std::string id = std::to_string(window_id);
  // --sync holds the first command until the window is really unmapped, so the two changes cannot
  // merge into none.
  return xdotool("windowunmap --sync " + id) && xdotool("windowmap --sync " + id);
}

bool XInput::coverAndUncover() const {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return false;
  XWindowAttributes attributes;
  Window child;
  int x = 0, y = 0;
  // The translation gives the window's top-left corner on the root window, where the cover is
  // placed at the same size.
  bool found = XGetWindowAttributes(display, window_id, &attributes) &&
               XTranslateCoordinates(display, window_id, attributes.root, 0, 0, &x, &y, &child);
  if (found) {
    Window cover = XCreateSimpleWindow(
        display, attributes.root, x, y, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height), 0, 0, WhitePixel(display, DefaultScreen(display)));
    XSetWindowAttributes unmanaged;
    // Has to be set before the window is mapped; otherwise a window manager could take it over,
    // and move or decorate it.
    unmanaged.override_redirect = True;
    XChangeWindowAttributes(display, cover, CWOverrideRedirect, &unmanaged);
    XMapRaised(display, cover);
    // The cover must be up on the server before it is destroyed, and the second sync makes sure it
    // is gone before the method returns.
    XSync(display, False);
    XDestroyWindow(display, cover);
    XSync(display, False);
  }
  XCloseDisplay(display);
  return found;
}

bool XInput::paintWhite() const {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return false;
  XWindowAttributes attributes;
  bool found = XGetWindowAttributes(display, window_id, &attributes);
  if (found) {
    // The graphics context is made for this very window because its depth must match that of what
    // it draws on.
    GC gc = XCreateGC(display, window_id, 0, nullptr);
    XSetForeground(display, gc, WhitePixel(display, DefaultScreen(display)));
    XFillRectangle(display, window_id, gc, 0, 0, static_cast<unsigned>(attributes.width),
                   static_cast<unsigned>(attributes.height));
    XFreeGC(display, gc);
    XSync(display, False);
  }
  XCloseDisplay(display);
  return found;
}

// `done` is asked straight after each `step`, so a change made by that step is seen without a
// sleep. With `seconds` at 0 neither is called and the result is false; a slow `step` can overrun
// the deadline, which is checked only between rounds.
bool pumpUntil(const std::function<void()>& step, const std::function<bool()>& done, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    step();
    if (done())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace ovtest

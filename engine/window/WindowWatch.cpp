#include <orvik/window/WindowWatch.h>

#include <cstdio>

// Last: Xlib defines macros (Status, None, Bool) that other headers would trip over.
#include <X11/Xlib.h>

namespace ov {

namespace {

struct NotedError {
  unsigned char error_code;
  unsigned char request_code;
  unsigned char minor_code;
  unsigned long resource;
};

/// What the handler notes. It runs inside Xlib, where it may not call Xlib, so it only
/// copies numbers into fixed room; the watch reads them later.
const int KEPT_ERRORS = 8;
NotedError noted[KEPT_ERRORS];
int noted_count = 0;
int dropped_count = 0;
bool error_since_asked = false;
/// The connection on which a watch asks about its window, whose errors answer the question.
Display* asking_display = nullptr;
bool asking_failed = false;

int noteError(Display* display, XErrorEvent* error) {
  if (display == asking_display && display) {
    asking_failed = true;
    return 0;
  }
  error_since_asked = true;
  if (noted_count < KEPT_ERRORS)
    noted[noted_count++] = {error->error_code, error->request_code, error->minor_code, error->resourceid};
  else
    dropped_count++;
  return 0;
}

void installHandler() {
  static bool installed = false;
  if (!installed)
    XSetErrorHandler(noteError);
  installed = true;
}

}  // namespace

WindowWatch::WindowWatch(unsigned long handle) : window(handle), display(XOpenDisplay(nullptr)) {
  installHandler();
  asking_display = static_cast<Display*>(display);
  if (!display)
    return;
  XSelectInput(static_cast<Display*>(display), static_cast<Window>(window),
               ExposureMask | StructureNotifyMask | VisibilityChangeMask);
  XFlush(static_cast<Display*>(display));
}

WindowWatch::~WindowWatch() {
  if (asking_display == display)
    asking_display = nullptr;
  if (display)
    XCloseDisplay(static_cast<Display*>(display));
}

std::vector<std::string> WindowWatch::takeErrors(int& dropped) {
  std::vector<std::string> texts;
  for (int i = 0; i < noted_count; i++) {
    char name[128] = "unknown error";
    if (display)
      XGetErrorText(static_cast<Display*>(display), noted[i].error_code, name, sizeof(name));
    char text[256];
    std::snprintf(text, sizeof(text), "%s in request %d.%d on 0x%lx", name, noted[i].request_code,
                  noted[i].minor_code, noted[i].resource);
    texts.emplace_back(text);
  }
  dropped = dropped_count;
  noted_count = 0;
  dropped_count = 0;
  return texts;
}

bool WindowWatch::isGone() {
  if (gone || !error_since_asked || !display)
    return gone;
  error_since_asked = false;
  asking_failed = false;
  XWindowAttributes attributes;
  gone = !XGetWindowAttributes(static_cast<Display*>(display), window, &attributes) || asking_failed;
  return gone;
}

bool WindowWatch::takeChanges() {
  if (!display)
    return true;
  bool changed = first_look;
  first_look = false;
  auto* p_connection = static_cast<Display*>(display);
  while (XPending(p_connection) > 0) {
    XEvent event;
    XNextEvent(p_connection, &event);
    changed = true;
  }
  return changed;
}

}  // namespace ov

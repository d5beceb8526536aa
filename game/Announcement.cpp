/*
 * Blocks the program on a line of text: `show` announces it and builds a temporary object, then
 * `hold` draws, presents and sleeps before that object is destroyed.
 */
#include "Announcement.h"

#include <memory>

#include <orvik/access/AnnounceManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/world/WorldManager.h>

Announcement::Announcement(std::string text, ov::Color color) {
  setViewString(text);
  setColor(color);
  setBorder(false);
  setLocation(4.5f, 3);
}

Announcement::~Announcement() = default;

void Announcement::show(std::string text, ov::Color color, float seconds, bool immediate) {
  ov::announce(text);
  std::unique_ptr<Announcement> p_announcement(new Announcement(text, color));
  p_announcement->hold(seconds, immediate);
}

void Announcement::hold(float seconds, bool immediate) {
  if (immediate) {
    setLocation(5, 5);
    draw();
  } else {
    ov::WorldManager::getInstance().draw();
  }
  // Presenting must come before the sleep, or the line just drawn would not be on display during
  // the wait.
  ov::DisplayManager::getInstance().presentFrame();
  ov::platform::sleepMilliseconds(static_cast<int>(seconds * 1000.0f));
}

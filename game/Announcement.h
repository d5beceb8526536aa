#ifndef SEVRA_ANNOUNCEMENT_H
#define SEVRA_ANNOUNCEMENT_H

#include <string>

#include "MenuSelect.h"

/// One line of dialogue, shown while it holds the program, and announced.
///
/// An announcement is owned by the call that shows it, not by the world: it enters the world,
/// draws, presents the frame, sleeps, and is deleted before `show` returns. No world update
/// runs meanwhile, so a turn that shows lines never has other objects freed under it.
class Announcement : public MenuSelect {
 public:
  /// The line, in `color`, at 45 % of the view's width and 30 % of its height.
  Announcement(std::string text, ov::Color color);
  ~Announcement() override;

  /// Shows `text` for `seconds` (whole milliseconds, truncated). An immediate line stands
  /// alone at the centre of a blank screen; otherwise the whole world is drawn with the line
  /// on top.
  static void show(std::string text, ov::Color color, float seconds, bool immediate);

 private:
  void hold(float seconds, bool immediate);
};

#endif

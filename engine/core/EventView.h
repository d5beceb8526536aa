#ifndef OV_EVENT_VIEW_H
#define OV_EVENT_VIEW_H

#include <orvik/core/Event.h>

namespace ov {

const std::string VIEW_EVENT = "ov-view";

/// Tells the view objects whose tag matches to set (or, with delta, add to) their value.
class EventView : public Event {
 public:
  EventView();

  /// Sets the value of the view objects labelled `tag` to `value`, or adds `value` when
  /// `delta` is true.
  EventView(std::string tag, int value, bool delta);

  /// The view string of the view objects that take the event.
  ///@{
  void setTag(std::string new_tag);
  std::string getTag() const;
  ///@}

  /// The new value, or the amount to add.
  ///@{
  void setValue(int new_value);
  int getValue() const;
  ///@}

  /// Whether the value is added rather than set.
  ///@{
  void setDelta(bool new_delta);
  bool getDelta() const;
  ///@}

 private:
  std::string tag;
  int value = 0;
  bool delta = false;
};

}  // namespace ov

#endif

#ifndef OV_EVENT_H
#define OV_EVENT_H

#include <string>

namespace ov {

const std::string UNDEFINED_EVENT = "ov-undefined";

/// Base of every notification. Events are short-lived values: the sender builds one,
/// hands a pointer to a manager or an object, and destroys it when the call returns.
class Event {
 public:
  Event();
  virtual ~Event();

  /// The type string that tells the kind of event, "ov-undefined" until set.
  ///@{
  void setType(std::string new_type);
  std::string getType() const;
  ///@}

 private:
  std::string event_type;
};

}  // namespace ov

#endif

#ifndef OV_MANAGER_H
#define OV_MANAGER_H

#include <string>

#include <orvik/core/IndexedObjectList.h>

namespace ov {

class Event;
class Object;

const int MAX_EVENTS = 100;

/// Base of every engine service: a name, a started flag, and the objects interested in each
/// event type this manager accepts, to which it dispatches events synchronously.
class Manager {
 public:
  Manager();
  virtual ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  /// The manager's class name, such as "WorldManager".
  std::string getType() const;

  /// Between a successful startUp() and shutDown().
  bool isStarted() const;

  /// Marks the manager started (warning at level 1 when it already was); derived managers
  /// do their own work first and call this last.
  virtual int startUp();

  /// Marks the manager stopped (warning at level 1 when it was not started).
  virtual void shutDown();

  /// May this manager hold interest in, and dispatch, events of this type.
  virtual bool isValid(std::string event_type) const;

  /// 0, or -1 for a type this manager does not accept, a null object or a full table.
  int registerInterest(Object* p_o, std::string event_type);

  /// 0, or -1 when the object is not registered for the type.
  int unregisterInterest(Object* p_o, std::string event_type);

  /// Hands the event to every active object registered for its type, walking a copy of
  /// the list; returns how many handlers were called.
  int onEvent(const Event* p_event) const;

 protected:
  /// Names the manager; called by each derived constructor.
  void setType(std::string new_type);

 private:
  std::string type;
  bool is_started = false;
  int event_count = 0;
  std::string event_type[MAX_EVENTS];
  IndexedObjectList obj_list[MAX_EVENTS];
};

}  // namespace ov

#endif

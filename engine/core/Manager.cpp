/*
 * Holds what managers share: a name, a started flag and a table of who is interested in which
 * event type. The table is two parallel arrays, where `event_type[i]` belongs to `obj_list[i]` and
 * only the first `event_count` places are in use. registerInterest() and unregisterInterest() keep
 * those places free of gaps and of empty lists, and onEvent() searches them to call the handlers.
 */
#include <orvik/core/Manager.h>

#include <utility>

#include <orvik/core/Event.h>
#include <orvik/core/LogManager.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/world/Object.h>

namespace ov {

Manager::Manager() : type("Manager") {}

Manager::~Manager() = default;

std::string Manager::getType() const { return type; }

void Manager::setType(std::string new_type) { type = std::move(new_type); }

bool Manager::isStarted() const { return is_started; }

int Manager::startUp() {
  // A second start only warns; the result is 0 either way.
  if (is_started)
    LogManager::getInstance().writeLog(LogLevel::MILESTONE,
                                       "Manager::startUp(): Warning! %s already started.", type.c_str());
  is_started = true;
  return 0;
}

void Manager::shutDown() {
  if (!is_started)
    LogManager::getInstance().writeLog(LogLevel::MILESTONE, "Manager::shutDown(): Warning! %s not started.",
                                       type.c_str());
  is_started = false;
}

// The base accepts no type, so a derived manager must override this before it can register
// interest or dispatch events.
bool Manager::isValid(std::string) const { return false; }

int Manager::registerInterest(Object* p_o, std::string event_name) {
  if (!isValid(event_name)) {
    LogManager::getInstance().writeLog(
        "Manager(%s)::registerInterest(): Event '%s' not valid for this Manager", type.c_str(),
        event_name.c_str());
    return -1;
  }
  for (int i = 0; i < event_count; i++)
    if (event_type[i] == event_name)
      return obj_list[i].insert(p_o);
  // A full table refuses only new types; one already listed was handled by the loop above.
  if (event_count == MAX_EVENTS)
    return -1;
  event_type[event_count] = event_name;
  // A place beyond `event_count` may still hold a list left from an earlier use.
  obj_list[event_count].clear();
  if (obj_list[event_count].insert(p_o) != 0)
    return -1;
  // Counted only once the insertion has succeeded, so a refused object leaves no type with an
  // empty list.
  event_count++;
  return 0;
}

int Manager::unregisterInterest(Object* p_o, std::string event_name) {
  for (int i = 0; i < event_count; i++) {
    if (event_type[i] != event_name)
      continue;
    if (obj_list[i].remove(p_o) != 0)
      return -1;
    if (obj_list[i].isEmpty()) {
      // Closes the gap: with types A, B, C and B emptied, C moves to index 1 and the count goes
      // from 3 to 2.
      for (int j = i; j < event_count - 1; j++) {
        event_type[j] = event_type[j + 1];
        obj_list[j] = std::move(obj_list[j + 1]);
      }
      event_count--;
    }
    return 0;
  }
  return -1;
}

int Manager::onEvent(const Event* p_event) const {
  std::string event_name = p_event->getType();
  if (event_name == UNDEFINED_EVENT) {
    LogManager::getInstance().writeLog(LogLevel::MILESTONE,
                                       "Manager(%s)::onEvent(): Warning! Event type %s is undefined.",
                                       type.c_str(), event_name.c_str());
    return 0;
  }
  if (!isValid(event_name)) {
    LogManager::getInstance().writeLog(LogLevel::MILESTONE,
                                       "Manager(%s)::onEvent(): Error! Event type %s not valid.",
                                       type.c_str(), event_name.c_str());
    return 0;
  }
  int count = 0;
  for (int i = 0; i < event_count; i++) {
    if (event_type[i] != event_name)
      continue;
    // Handlers run inside this loop and may change `obj_list` by registering or unregistering, so
    // the walk must not depend on it.
    ObjectList interested = obj_list[i].toList();
    ObjectListIterator li(&interested);
    for (li.first(); !li.isDone(); li.next()) {
      Object* p_o = li.currentObject();
      if (p_o->isActive()) {
        p_o->eventHandler(p_event);
        count++;
      }
    }
  }
  return count;
}

}  // namespace ov

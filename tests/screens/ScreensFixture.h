#ifndef OV_TEST_SCREENS_FIXTURE_H
#define OV_TEST_SCREENS_FIXTURE_H

#include <functional>
#include <string>
#include <utility>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

namespace ovtest {

/// An invisible object that hands each step event's count, and each keyboard and mouse event
/// when asked to, to the test. Created before the splash, it hears every event before the
/// splash's objects do.
class Watcher : public ov::Object {
 public:
  using OnStep = std::function<void(int step)>;
  using OnKey = std::function<void(const ov::EventKeyboard& key)>;
  using OnMouse = std::function<void(const ov::EventMouse& mouse)>;

  explicit Watcher(OnStep on_step, OnKey on_key = nullptr, OnMouse on_mouse = nullptr)
      : on_step(std::move(on_step)), on_key(std::move(on_key)), on_mouse(std::move(on_mouse)) {
    setType("Watcher");
    setSolidness(ov::Solidness::SPECTRAL);
    registerInterest(ov::STEP_EVENT);
    if (this->on_key)
      registerInterest(ov::KEYBOARD_EVENT);
    if (this->on_mouse)
      registerInterest(ov::MOUSE_EVENT);
  }

  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() == ov::STEP_EVENT)
      on_step(static_cast<const ov::EventStep*>(p_e)->getStepCount());
    else if (p_e->getType() == ov::KEYBOARD_EVENT)
      on_key(*static_cast<const ov::EventKeyboard*>(p_e));
    else if (p_e->getType() == ov::MOUSE_EVENT)
      on_mouse(*static_cast<const ov::EventMouse*>(p_e));
    return 1;
  }

  int draw() override { return 0; }

 private:
  OnStep on_step;
  OnKey on_key;
  OnMouse on_mouse;
};

/// The first object of that type in the world, or null.
inline ov::Object* findObject(const std::string& type) {
  ov::ObjectList found = ov::WorldManager::getInstance().getSceneGraph().objectsOfType(type);
  ov::ObjectListIterator li(&found);
  return li.isDone() ? nullptr : li.currentObject();
}

inline int countObjects(const std::string& type) {
  return ov::WorldManager::getInstance().getSceneGraph().objectsOfType(type).getCount();
}

}  // namespace ovtest

#endif

#ifndef OV_TEST_WORLD_FIXTURE_H
#define OV_TEST_WORLD_FIXTURE_H

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <orvik/core/EventCollision.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/core/ObjectList.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

#include "support/Engine.h"

namespace ovtest {

/// An object that writes what happens to it into a shared journal: "name:ov-out",
/// "name:collision(mover,other)", "name:draw", "name:deleted".
class Probe : public ov::Object {
 public:
  Probe(std::vector<std::string>* journal, std::string name, ov::Vector position, ov::Solidness solidness)
      : journal(journal), name(std::move(name)) {
    setPosition(position);
    setSolidness(solidness);
  }

  ~Probe() override { journal->push_back(name + ":deleted"); }

  int eventHandler(const ov::Event* p_e) override {
    if (const auto* p_c = dynamic_cast<const ov::EventCollision*>(p_e))
      journal->push_back(name + ":collision(" + nameOf(p_c->getObject1()) + "," + nameOf(p_c->getObject2()) +
                         ")");
    else
      journal->push_back(name + ":" + p_e->getType());
    return Object::eventHandler(p_e);
  }

  int draw() override {
    journal->push_back(name + ":draw");
    return 0;
  }

  static std::string nameOf(const ov::Object* p_o) {
    const auto* p_probe = dynamic_cast<const Probe*>(p_o);
    return p_probe ? p_probe->name : "?";
  }

 private:
  std::vector<std::string>* journal;
  std::string name;
};

/// The names of the probes in a list, in order.
inline std::vector<std::string> names(const ov::ObjectList& list) {
  std::vector<std::string> result;
  ov::ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next())
    result.push_back(Probe::nameOf(li.currentObject()));
  return result;
}

/// A pointer as the log writes it with "%p".
inline std::string pointerText(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", p);
  return text;
}

/// The engine started headless with the log flushed after every line, and a journal for
/// probes; the engine is shut down while the journal still exists.
class WorldTest : public EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(startEngine(), 0);
    ov::LogManager::getInstance().setFlush(true);
    markLog();
  }

  void TearDown() override {
    if (ov::GameManager::getInstance().isStarted())
      ov::GameManager::getInstance().shutDown();
  }

  Probe* probe(const std::string& name, ov::Vector position = ov::Vector(1, 1),
               ov::Solidness solidness = ov::Solidness::HARD) {
    return new Probe(&journal, name, position, solidness);
  }

  /// Writes a mark into the log (which also flushes what came before); newMessages returns
  /// the lines after the last mark.
  void markLog() { ov::LogManager::getInstance().writeLog("%s", LOG_MARK); }

  std::vector<std::string> newMessages() const {
    std::vector<std::string> all = log.messages();
    auto mark = std::find(all.rbegin(), all.rend(), LOG_MARK);
    return std::vector<std::string>(mark.base(), all.end());
  }

  ov::WorldManager& world = ov::WorldManager::getInstance();
  ov::SceneGraph& scene_graph = world.getSceneGraph();
  std::vector<std::string> journal;

 private:
  static constexpr const char* LOG_MARK = "---- mark ----";
};

}  // namespace ovtest

#endif

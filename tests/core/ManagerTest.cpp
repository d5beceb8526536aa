/*
 * Follows events from a manager to the objects registered for their type. Recorders append their
 * name and the event type to a journal owned by the fixture, so one comparison shows who received
 * what and in which order, while the result of onEvent gives the number of deliveries. Both the
 * game manager and the world manager are driven, because they accept different event types. The
 * engine is started before each fixture test; the check of event defaults runs without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvik/core/Event.h>
#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/EventNetwork.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/world/Object.h>
#include <orvik/world/WorldManager.h>

#include "support/Engine.h"

namespace {

/// Records every event type it receives, in order.
class Recorder : public ov::Object {
 public:
  // The journal is borrowed and written on each delivery, so it has to outlive the dispatching.
  explicit Recorder(std::vector<std::string>* journal, std::string name)
      : journal(journal), name(std::move(name)) {}

  int eventHandler(const ov::Event* p_e) override {
    journal->push_back(name + ":" + p_e->getType());
    return 1;
  }

 private:
  std::vector<std::string>* journal;
  std::string name;
};

class ManagerTest : public ovtest::EngineTest {
 protected:
  // The tests create objects with new and never delete them: once the world is started, they no
  // longer belong to the test.
  void SetUp() override { ASSERT_EQ(startEngine(), 0); }

  std::vector<std::string> journal;
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  ov::WorldManager& world_manager = ov::WorldManager::getInstance();
};

TEST_F(ManagerTest, StepGoesToActiveObjectsOnly) {
  auto* a = new Recorder(&journal, "a");
  auto* b = new Recorder(&journal, "b");
  auto* c = new Recorder(&journal, "c");
  for (ov::Object* p_o :
       {static_cast<ov::Object*>(a), static_cast<ov::Object*>(b), static_cast<ov::Object*>(c)})
    ASSERT_EQ(game_manager.registerInterest(p_o, ov::STEP_EVENT), 0);
  // The test does not withdraw b's registration; being inactive is enough to miss the step and to
  // be left out of the count, 2 of 3.
  b->setActive(false);
  ov::EventStep step(7);
  EXPECT_EQ(game_manager.onEvent(&step), 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:ov-step", "c:ov-step"}));
}

TEST_F(ManagerTest, DoubleRegistrationDeliversTwiceUntilUnregistered) {
  auto* a = new Recorder(&journal, "a");
  game_manager.registerInterest(a, ov::STEP_EVENT);
  game_manager.registerInterest(a, ov::STEP_EVENT);
  ov::EventStep step;
  EXPECT_EQ(game_manager.onEvent(&step), 2);
  // One call takes back one registration, so the deliveries go from 2 to 1 to 0, and a further
  // call finds nothing and returns -1.
  EXPECT_EQ(game_manager.unregisterInterest(a, ov::STEP_EVENT), 0);
  EXPECT_EQ(game_manager.onEvent(&step), 1);
  EXPECT_EQ(game_manager.unregisterInterest(a, ov::STEP_EVENT), 0);
  EXPECT_EQ(game_manager.onEvent(&step), 0);
  EXPECT_EQ(game_manager.unregisterInterest(a, ov::STEP_EVENT), -1);
}

TEST_F(ManagerTest, UnregisteringTheLastObjectClosesTheGap) {
  auto* a = new Recorder(&journal, "a");
  world_manager.registerInterest(a, "first");
  world_manager.registerInterest(a, "second");
  world_manager.registerInterest(a, "third");
  // This removes the sole object registered for "first", while two later types remain in the
  // table. If closing the gap lost or mixed up an entry, "second" or "third" would miss its event
  // below.
  ASSERT_EQ(world_manager.unregisterInterest(a, "first"), 0);
  ov::Event event;
  for (const char* type : {"first", "second", "third"}) {
    event.setType(type);
    world_manager.onEvent(&event);
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"a:second", "a:third"}));
  // A type whose last object has gone can be registered again and is delivered as before.
  world_manager.registerInterest(a, "first");
  event.setType("first");
  EXPECT_EQ(world_manager.onEvent(&event), 1);
}

/// Unregisters a victim during dispatch; the victim still gets the event in flight.
class Unregisterer : public Recorder {
 public:
  Unregisterer(std::vector<std::string>* journal, ov::Object* victim)
      : Recorder(journal, "u"), victim(victim) {}
  int eventHandler(const ov::Event* p_e) override {
    // This runs on each step. The second time the victim is no longer registered, and the failed
    // result is ignored.
    ov::GameManager::getInstance().unregisterInterest(victim, ov::STEP_EVENT);
    return Recorder::eventHandler(p_e);
  }

 private:
  ov::Object* victim;
};

TEST_F(ManagerTest, DispatchWalksACopyOfTheList) {
  auto* victim = new Recorder(&journal, "v");
  auto* u = new Unregisterer(&journal, victim);
  // The order matters: u must be served first, so that the victim is unregistered before its own
  // turn comes. The other way round, the victim would already have its event and the test would
  // show nothing about the copy.
  game_manager.registerInterest(u, ov::STEP_EVENT);
  game_manager.registerInterest(victim, ov::STEP_EVENT);
  ov::EventStep step;
  EXPECT_EQ(game_manager.onEvent(&step), 2);
  // The removal takes effect from the next dispatch: the first step reaches both objects, the
  // second reaches u alone.
  EXPECT_EQ(game_manager.onEvent(&step), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"u:ov-step", "v:ov-step", "u:ov-step"}));
}

TEST_F(ManagerTest, RefusedTypesAreLoggedAndNotDelivered) {
  auto* a = new Recorder(&journal, "a");
  EXPECT_EQ(game_manager.registerInterest(a, "ov-mouse"), -1);
  EXPECT_EQ(world_manager.registerInterest(a, ov::KEYBOARD_EVENT), -1);
  // The world manager takes the view event and also names the engine does not know, such as
  // "damage", which is how games send events of their own.
  EXPECT_EQ(world_manager.registerInterest(a, "ov-view"), 0);
  EXPECT_EQ(world_manager.registerInterest(a, "damage"), 0);
  ov::Event undefined;
  // An event whose type was never set matches no registration, so nobody receives it and the count
  // is 0.
  EXPECT_EQ(world_manager.onEvent(&undefined), 0);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(
      log.contains("Manager(GameManager)::registerInterest(): Event 'ov-mouse' not valid for this Manager"));
  EXPECT_TRUE(log.contains(
      "Manager(WorldManager)::registerInterest(): Event 'ov-keyboard' not valid for this Manager"));
}

TEST_F(ManagerTest, ATableOfAHundredTypesIsFull) {
  auto* a = new Recorder(&journal, "a");
  for (int i = 0; i < 100; i++)
    ASSERT_EQ(world_manager.registerInterest(a, "type" + std::to_string(i)), 0);
  EXPECT_EQ(world_manager.registerInterest(a, "one-too-many"), -1);
  // type99 already has its place in the full table, so another registration for it needs no new
  // entry and succeeds.
  EXPECT_EQ(world_manager.registerInterest(a, "type99"), 0);
}

TEST(EventTest, FreshEventsCarryTheirDefaults) {
  ov::Event event;
  EXPECT_EQ(event.getType(), "ov-undefined");
  ov::EventKeyboard keyboard;
  EXPECT_EQ(keyboard.getType(), "ov-keyboard");
  // -1 stands for a key or action that has not been set, which keeps a fresh event distinct from
  // one carrying the enumerator 0.
  EXPECT_EQ(static_cast<int>(keyboard.getKey()), -1);
  EXPECT_EQ(static_cast<int>(keyboard.getKeyboardAction()), -1);
  ov::EventMouse mouse;
  EXPECT_EQ(static_cast<int>(mouse.getMouseAction()), -1);
  EXPECT_EQ(static_cast<int>(mouse.getMouseButton()), -1);
  EXPECT_EQ(mouse.getMousePosition(), ov::Vector(0, 0));
  // These numbers are pinned, so inserting or reordering keys ahead of them makes the test fail.
  EXPECT_EQ(static_cast<int>(ov::KeyboardKey::F1), 24);
  EXPECT_EQ(static_cast<int>(ov::KeyboardKey::A), 36);
  EXPECT_EQ(static_cast<int>(ov::KeyboardKey::NUM_0), 71);
  EXPECT_EQ(static_cast<int>(ov::KeyboardKey::BACKSPACE), 72);
}

TEST_F(ManagerTest, NetworkEventRefusesAnUndefinedLabel) {
  // 7 is cast past the defined labels. The constructor hands it to setLabel, which logs the number
  // and leaves the label undefined.
  ov::EventNetwork event(static_cast<ov::NetworkEventLabel>(7));
  EXPECT_EQ(event.getLabel(), ov::NetworkEventLabel::UNDEFINED_NETWORK_LABEL);
  EXPECT_EQ(event.getSocketIndex(), -1);
  EXPECT_EQ(event.getBytes(), 0);
  EXPECT_TRUE(log.contains("EventNetwork::setLabel(): Undefined type (7)."));
}

}  // namespace

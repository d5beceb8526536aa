#ifndef OV_TEST_GAME_FIXTURE_H
#define OV_TEST_GAME_FIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/input/InputManager.h>
#include <orvik/world/WorldManager.h>

#include "Game.h"
#include "Phase.h"
#include "support/Engine.h"
#include "support/Wave.h"

namespace ovtest {

/// The game in this process, under virtual time, run from the build's run folder so that
/// its sprites and sounds load as in the real program. Sound goes to a wave file.
class GameTest : public EngineTest {
 protected:
  GameTest() {
    setenv("ALSOFT_CONF", waveDeviceConfig(dir, dir.file("mix.wav")).c_str(), 1);
    char* previous = getcwd(nullptr, 0);
    previous_dir = previous;
    free(previous);
    EXPECT_EQ(chdir(OV_RUN_DIR), 0);
  }

  ~GameTest() override { EXPECT_EQ(chdir(previous_dir.c_str()), 0); }

  /// Starts the engine with the game's own configuration (a real window) and loads the assets.
  void startWindowed() {
    ASSERT_EQ(startEngine(gameConfig()), 0);
    loadResources();
  }

  /// Replays a record of the program: the game's own configuration without a window, and the
  /// program's course from the splash on, until the replay has ended the game.
  void replayProgram(const std::string& record) {
    setenv("ORVIK_REPLAY", record.c_str(), 1);
    int started = startEngine("headless:true,\n" + gameConfig());
    unsetenv("ORVIK_REPLAY");
    ASSERT_EQ(started, 0);
    play();
  }

  /// Starts the engine without a window and loads the assets.
  void startHeadless() {
    ASSERT_EQ(startEngine("headless:true,\n"), 0);
    loadResources();
  }

  /// Every object of the world, active or not, whose type is `type`.
  static std::vector<ov::Object*> objectsOfType(const std::string& type) {
    std::vector<ov::Object*> found;
    ov::ObjectList all = ov::WorldManager::getInstance().getAllObjects(true);
    for (ov::ObjectListIterator it(&all); !it.isDone(); it.next())
      if (it.currentObject()->getType() == type)
        found.push_back(it.currentObject());
    return found;
  }

  static Phase* phase() {
    std::vector<ov::Object*> phases = objectsOfType("Phase");
    return phases.size() == 1 ? dynamic_cast<Phase*>(phases[0]) : nullptr;
  }

  /// A key going down, as the input manager delivers it.
  static void press(ov::KeyboardKey key, ov::KeyboardAction action = ov::KeyboardAction::KEY_PRESSED) {
    ov::EventKeyboard event;
    event.setKey(key);
    event.setKeyboardAction(action);
    ov::InputManager::getInstance().onEvent(&event);
  }

  /// A mouse click on a cell, as the input manager delivers it.
  static void clickAt(float x, float y) {
    ov::EventMouse event;
    event.setMouseAction(ov::MouseAction::CLICKED);
    event.setMouseButton(ov::MouseButton::LEFT);
    event.setMousePosition(ov::Vector(x, y));
    ov::InputManager::getInstance().onEvent(&event);
  }

  /// One frame of the game loop without its drawing: the step event, then the world update.
  static void frame() {
    ov::EventStep step;
    ov::GameManager::getInstance().onEvent(&step);
    ov::WorldManager::getInstance().update();
  }

  /// From the title screen through both information pages into the first battle.
  static void enterBattle() {
    press(ov::KeyboardKey::P);
    press(ov::KeyboardKey::C);
    press(ov::KeyboardKey::P);
  }

  /// The game's own log lines ("Class | text"), in order.
  std::vector<std::string> gameLines() const { return log.gameLines(); }

  /// The lines without those that only a game without a window (or with a closed one)
  /// writes, "Princess | draw() failure." and the like, every frame: what a headless replay
  /// must repeat of a game played in the window.
  static std::vector<std::string> withoutDrawFailures(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    const std::string failure = "draw() failure.";
    for (const std::string& line : lines)
      if (line.size() < failure.size() ||
          line.compare(line.size() - failure.size(), failure.size(), failure) != 0)
        kept.push_back(line);
    return kept;
  }

  /// The sleeps asked for since the last call, in whole milliseconds.
  std::vector<int> takeSleeps() {
    std::vector<int> milliseconds;
    for (int64_t sleep : time.getSleeps())
      milliseconds.push_back(static_cast<int>(sleep / 1000));
    time.clearSleeps();
    return milliseconds;
  }

 private:
  static std::string gameConfig() {
    std::ifstream in("ov-config.txt");
    std::stringstream config;
    config << in.rdbuf();
    return config.str();
  }

  std::string previous_dir;
};

}  // namespace ovtest

#endif

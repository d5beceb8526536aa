#ifndef OV_TEST_REPLAY_FIXTURE_H
#define OV_TEST_REPLAY_FIXTURE_H

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/world/Object.h>

#include "support/Engine.h"

namespace ovtest {

/// Writes down every keyboard and mouse event it hears as "RUN STEP key ACTION KEY" or
/// "RUN STEP mouse ACTION BUTTON X Y", the numbers of the engine's enumerations.
class Listener : public ov::Object {
 public:
  explicit Listener(std::vector<std::string>& heard) : heard(heard) {
    setType("Listener");
    setSolidness(ov::Solidness::SPECTRAL);
    registerInterest(ov::KEYBOARD_EVENT);
    registerInterest(ov::MOUSE_EVENT);
  }

  int eventHandler(const ov::Event* p_e) override {
    const ov::GameManager& game_manager = ov::GameManager::getInstance();
    std::ostringstream line;
    line << game_manager.getRunCount() << " " << game_manager.getStepCount();
    if (auto p_key = dynamic_cast<const ov::EventKeyboard*>(p_e)) {
      line << " key " << static_cast<int>(p_key->getKeyboardAction()) << " "
           << static_cast<int>(p_key->getKey());
    } else if (auto p_mouse = dynamic_cast<const ov::EventMouse*>(p_e)) {
      line << " mouse " << static_cast<int>(p_mouse->getMouseAction()) << " "
           << static_cast<int>(p_mouse->getMouseButton()) << " " << p_mouse->getMousePosition().getX() << " "
           << p_mouse->getMousePosition().getY();
    } else {
      return 0;
    }
    heard.push_back(line.str());
    return 1;
  }

 private:
  std::vector<std::string>& heard;
};

/// Ends the game loop's run `run` after its step `step`.
class RunEnd : public ov::Object {
 public:
  RunEnd(int run, int step) : run(run), step(step) {
    setSolidness(ov::Solidness::SPECTRAL);
    registerInterest(ov::STEP_EVENT);
  }

  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() != ov::STEP_EVENT)
      return 0;
    ov::GameManager& game_manager = ov::GameManager::getInstance();
    if (game_manager.getRunCount() == run && static_cast<const ov::EventStep*>(p_e)->getStepCount() == step)
      game_manager.setGameOver(true);
    return 1;
  }

 private:
  int run;
  int step;
};

/// A headless engine under virtual time that records to, or replays from, files of its folder.
class ReplayTest : public EngineTest {
 protected:
  ~ReplayTest() override {
    unsetenv("ORVIK_REPLAY");
    unsetenv("ORVIK_RECORD");
  }

  /// Writes the record and points ORVIK_REPLAY at it; its path.
  std::string replay(const std::string& record, const std::string& name = "replay.rec") {
    std::string path = dir.write(name, record);
    setenv("ORVIK_REPLAY", path.c_str(), 1);
    return path;
  }

  /// Points ORVIK_RECORD at a file of the folder; its path.
  std::string recordTo(const std::string& name = "record.rec") {
    std::string path = dir.file(name);
    setenv("ORVIK_RECORD", path.c_str(), 1);
    return path;
  }
};

}  // namespace ovtest

#endif

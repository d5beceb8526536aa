#ifndef OV_TEST_INPUT_FIXTURE_H
#define OV_TEST_INPUT_FIXTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <orvik/display/DisplayManager.h>
#include <orvik/input/InputManager.h>

#include "support/Engine.h"
#include "support/XInput.h"

namespace ovtest {

/// Starts the engine with a window of the default size (1024 x 768 pixels, 80 x 24 cells),
/// or as `config()` says, that has the keyboard focus, and sends it real X input.
class InputTest : public EngineTest {
 protected:
  /// The configuration file's text.
  virtual std::string config() const { return "font_file:" OV_FONT_PATH ",\n"; }

  void SetUp() override {
    ASSERT_EQ(startEngine(config()), 0);
    window = ov::DisplayManager::getInstance().getWindow();
    ASSERT_NE(window, nullptr);
    x.emplace(*window);
    ASSERT_TRUE(x->focus());
  }

  /// One step of the game loop's input.
  virtual void step() { ov::InputManager::getInstance().getInput(); }

  /// Steps until `done` holds, for a few seconds at most; whether it held.
  bool stepUntil(const std::function<bool()>& done) {
    return pumpUntil([this] { step(); }, done);
  }

  sf::RenderWindow* window = nullptr;
  std::optional<XInput> x;
};

}  // namespace ovtest

#endif

// The smallest game: one object walks to the right until it leaves the world.

#include <orvik/core/Event.h>
#include <orvik/core/EventOut.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/world/Object.h>

#include "core/GameManager.h"

namespace {

class Walker : public ov::Object {
 public:
  Walker() {
    setType("Walker");
    // Five moves of 1 from x = 75 end at x = 80, so walker::EXPECTED_STEPS has to change with this
    // position and velocity.
    setPosition(ov::Vector(75, 12));
    setVelocity(ov::Vector(1, 0));
  }

  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() != ov::OUT_EVENT)
      return 0;
    int step = ov::GameManager::getInstance().getStepCount();
    // A wrong step count shows only in this line's text; the exit code does not depend on it.
    ov::LogManager::getInstance().writeLog("Walker | left the world at step %d%s.", step,
                                           step == walker::EXPECTED_STEPS ? "" : " (unexpected)");
    ov::GameManager::getInstance().setGameOver();
    return 1;
  }
};

}  // namespace

int main() {
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  int result = game_manager.startUp();
  if (result == 0) {
    // Created between startUp() and run(), whose loop ends once the walker's handler calls
    // setGameOver().
    new Walker;
    game_manager.run();
  }
  game_manager.shutDown();
  return result == 0 ? 0 : 1;
}

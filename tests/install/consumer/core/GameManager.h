#ifndef WALKER_CORE_GAME_MANAGER_H
#define WALKER_CORE_GAME_MANAGER_H

// The game's own core/GameManager.h, beside the engine's <orvik/core/GameManager.h>: the
// library's name first keeps the two apart.
namespace walker {

/// How many steps the walker takes before it leaves the world.
const int EXPECTED_STEPS = 5;

}  // namespace walker

#endif

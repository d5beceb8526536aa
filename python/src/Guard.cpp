/*
 * Decides whether a call from Python may go on into the engine, from one recorded thread, the
 * started flags of two managers and the error trap. The checks throw before the engine is touched;
 * raisePending() comes after an engine call, to deliver an error that a handler left.
 */
#include "Guard.h"

#include <pthread.h>

#include <string>

#include <pybind11/pybind11.h>

#include <orvik/core/GameManager.h>
#include <orvik/world/WorldManager.h>

#include "ErrorTrap.h"

namespace py = pybind11;

namespace ovpy {

namespace {

// Until the first claim this is the thread that loaded the module.
pthread_t engine_thread = pthread_self();

}  // namespace

void Guard::claimThread() { engine_thread = pthread_self(); }

void Guard::checkThread(const char* call) {
  // A stopped engine belongs to no thread, so another thread passes here and may start it and
  // claim it.
  if (!pthread_equal(engine_thread, pthread_self()) && ov::GameManager::getInstance().isStarted())
    throw std::runtime_error(std::string(call) +
                             ": the engine runs on the thread that started it; call it from there");
}

void Guard::requireStarted(const char* call) {
  if (!ov::GameManager::getInstance().isStarted())
    throw std::runtime_error(std::string(call) +
                             ": the engine is not started; call GameManager.get_instance().start_up() first");
  checkThread(call);
  // The game manager still counts as started here, so a stopped world means that shut-down is
  // under way.
  if (!ov::WorldManager::getInstance().isStarted())
    throw std::runtime_error(std::string(call) + ": the engine is shutting down");
}

void Guard::refuseInHandler(const char* call) {
  checkThread(call);
  if (ErrorTrap::get().isInHandler())
    throw std::runtime_error(std::string(call) +
                             ": not from code the engine runs (a handler, or a __del__ or weakref callback "
                             "that a deletion or the garbage collector set off); set game over and call it "
                             "once run() has returned");
}

void Guard::raisePending() {
  ErrorTrap& trap = ErrorTrap::get();
  // Inside a handler the exception stays in the trap, for the outermost engine call to raise.
  if (trap.isPending() && !trap.isInHandler())
    trap.raise();
}

}  // namespace ovpy

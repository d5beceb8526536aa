#include "Guard.h"

#include <pthread.h>

#include <string>

#include <pybind11/pybind11.h>

#include <orvik/core/GameManager.h>

#include "ErrorTrap.h"

namespace py = pybind11;

namespace ovpy {

namespace {

pthread_t engine_thread = pthread_self();

}  // namespace

void Guard::claimThread() { engine_thread = pthread_self(); }

void Guard::checkThread(const char* call) {
  if (!pthread_equal(engine_thread, pthread_self()) && ov::GameManager::getInstance().isStarted())
    throw std::runtime_error(std::string(call) +
                             ": the engine runs on the thread that started it; call it from there");
}

void Guard::requireStarted(const char* call) {
  if (!ov::GameManager::getInstance().isStarted())
    throw std::runtime_error(std::string(call) +
                             ": the engine is not started; call GameManager.get_instance().start_up() first");
  checkThread(call);
}

void Guard::refuseInHandler(const char* call) {
  if (ErrorTrap::get().isInHandler())
    throw std::runtime_error(std::string(call) +
                             ": not from a handler, while the engine walks its objects; set game over and "
                             "call it once run() has returned");
}

void Guard::raisePending() {
  ErrorTrap& trap = ErrorTrap::get();
  if (trap.isPending() && !trap.isInHandler())
    trap.raise();
}

}  // namespace ovpy

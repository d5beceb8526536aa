/*
 * Groups recurring warnings into runs: happens() opens or extends a run, and quiet() or a new kind
 * closes it through end().
 */
#include <orvik/core/RepeatedWarning.h>

#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>

namespace ov {

RepeatedWarning::RepeatedWarning(const char* new_count_format) : count_format(new_count_format) {}

bool RepeatedWarning::happens(int new_kind) {
  if (running && new_kind != kind)
    end();
  last_time = platform::nowMicroseconds();
  count++;
  if (running)
    return false;
  running = true;
  kind = new_kind;
  return true;
}

void RepeatedWarning::quiet() {
  if (running && platform::nowMicroseconds() - last_time >= QUIET_MICROSECONDS)
    end();
}

void RepeatedWarning::end() {
  // After five times this line says 5, counting the one the caller wrote in full.
  if (running && count > 1)
    LogManager::getInstance().writeLog(count_format, count, kind);
  running = false;
  count = 0;
}

}  // namespace ov

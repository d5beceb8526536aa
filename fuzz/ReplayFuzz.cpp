// Bytes as an input record, replayed by a headless game with a pause object. The game loop's
// runs follow one another until the replay has ended them. The events the objects hear must be
// the record's own key and mouse entries, in their order and each at its run and step; a record
// whose events lie further than a few hundred frames ahead is only read, not played.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/input/InputReplayer.h>
#include <orvik/platform/Platform.h>
#include <orvik/platform/VirtualTimeSource.h>
#include <orvik/screens/Pause.h>
#include <orvik/world/Object.h>

#include "FuzzInput.h"

namespace {

using ovfuzz::check;

const int MOST_RUNS = 3;
const int MOST_STEPS = 300;
const int RUN_STEPS = MOST_STEPS + 2 * ov::InputReplayer::FRAMES_AFTER_END;

ov::VirtualTimeSource virtual_time;

/// Writes down what it hears in the record's words, at its run and step (order left 0), and
/// ends a run that goes on too long.
class Ear : public ov::Object {
 public:
  Ear() {
    setSolidness(ov::Solidness::SPECTRAL);
    registerInterest(ov::KEYBOARD_EVENT);
    registerInterest(ov::MOUSE_EVENT);
    registerInterest(ov::STEP_EVENT);
  }

  int eventHandler(const ov::Event* p_e) override {
    ov::GameManager& game_manager = ov::GameManager::getInstance();
    ov::RecordEntry entry;
    if (p_e->getType() == ov::STEP_EVENT) {
      if (game_manager.getStepCount() >= RUN_STEPS)
        game_manager.setGameOver(true);
      return 1;
    }
    if (p_e->getType() == ov::KEYBOARD_EVENT)
      entry = ov::RecordEntry::key(*static_cast<const ov::EventKeyboard*>(p_e));
    else
      entry = ov::RecordEntry::mouse(*static_cast<const ov::EventMouse*>(p_e));
    entry.run = game_manager.getRunCount();
    entry.step = game_manager.getStepCount();
    heard.push_back(entry.toText());
    return 1;
  }

  std::vector<std::string> heard;
};

void setUp(const std::string& record_path) {
  static ovfuzz::FuzzInput config;
  const char config_text[] = "headless:true,\nrandom_seed:1,\n";
  config.write(reinterpret_cast<const uint8_t*>(config_text), sizeof(config_text) - 1);
  setenv("ORVIK_CONFIG", config.path().c_str(), 1);
  setenv("ORVIK_LOG", "/dev/null", 1);
  setenv("ORVIK_REPLAY", record_path.c_str(), 1);
  ovfuzz::quietLog();
  ov::platform::setTimeSource(&virtual_time);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ovfuzz::FuzzInput record;
  static bool ready = (setUp(record.path()), true);
  (void)ready;
  record.write(data, size);
  virtual_time.clearSleeps();

  ov::InputReplayer reader(record.path());
  std::vector<std::string> expected;
  bool playable = true;
  const ov::RecordEntry* p_before = nullptr;
  for (const ov::RecordEntry& entry : reader.getEntries()) {
    check(!p_before || entry.isAfter(*p_before), "entries in order");
    p_before = &entry;
    playable = playable && entry.run <= MOST_RUNS && entry.step <= MOST_STEPS;
    if (entry.kind == ov::RecordEntry::Kind::KEY || entry.kind == ov::RecordEntry::Kind::MOUSE) {
      ov::RecordEntry unordered = entry;
      unordered.order = 0;
      expected.push_back(unordered.toText());
    }
  }
  if (!playable)
    return 0;

  ov::GameManager& game_manager = ov::GameManager::getInstance();
  check(game_manager.startUp() == 0, "engine starts");
  new ov::Pause(ov::KeyboardKey::F10);
  Ear* p_ear = new Ear;
  for (int run = 1; run <= MOST_RUNS + 1; run++)
    game_manager.run();
  check(game_manager.getStepCount() == 1, "the replay ends the last run at once");
  check(p_ear->heard.size() <= expected.size(), "no more events than the record holds");
  for (size_t i = 0; i < p_ear->heard.size(); i++)
    check(p_ear->heard[i] == expected[i], "each event as recorded, at its run and step");
  game_manager.shutDown();
  return 0;
}

/*
 * Brings the engine up, repeats the frame cycle until game over is set, and takes the engine down
 * again. startUp() loads the configuration, opens the log, starts the managers and only then sets
 * up the world and the random seed, which depend on them. Each pass of run() sends the step event,
 * takes input and network data, updates and draws the world, and gives spare time to path searches
 * before sleeping. The frame time, in milliseconds, is compared with clock readings in
 * microseconds throughout.
 */
#include <orvik/core/GameManager.h>

#include <cstdlib>

#include <orvik/access/AnnounceManager.h>
#include <orvik/core/Clock.h>
#include <orvik/core/Config.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/input/InputManager.h>
#include <orvik/network/NetworkManager.h>
#include <orvik/path/PathManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/world/WorldManager.h>

namespace ov {

namespace {

const char* const ASTERISKS = "****************************************************";
/// The project's version, which the build passes in (CMakeLists.txt holds the one number).
const double ENGINE_VERSION = ORVIK_VERSION;

/// Starts one manager and reports it: -1 with the unlevelled failure line, else 0.
int startOne(Manager& manager, const char* failure, const char* success) {
  LogManager& log_manager = LogManager::getInstance();
  if (manager.startUp() != 0) {
    log_manager.writeLog("%s", failure);
    return -1;
  }
  log_manager.writeLog(LogLevel::MILESTONE, "%s", success);
  return 0;
}

void stopOne(Manager& manager, const char* stopped) {
  manager.shutDown();
  LogManager::getInstance().writeLog(LogLevel::MILESTONE, "%s", stopped);
}

}  // namespace

GameManager::GameManager() { setType("GameManager"); }

GameManager& GameManager::getInstance() {
  static GameManager game_manager;
  return game_manager;
}

// Calling this again once started does nothing. After a failed manager start, the next call first
// stops what that attempt left running, so no manager is started twice.
int GameManager::startUp() {
  LogManager& log_manager = LogManager::getInstance();
  if (isStarted()) {
    log_manager.writeLog("GameManager::startup(): Already started.");
    return 0;
  }
  if (start_failed)
    shutDown();
  Config& config = Config::getInstance();
  // The empty text makes loadConfig() read the file. This comes first because the frame time, the
  // networking switch and the seed are all taken from the configuration below.
  config.loadConfig("");
  if (log_manager.startUp() != 0) {
    log_manager.writeLog("Error starting log manager!");
    return -1;
  }
  log_manager.writeLog("%s", ASTERISKS);
  log_manager.writeLog("** Orvik version %.2f **", ENGINE_VERSION);
  log_manager.writeLog("** Game engine started **");
  log_manager.writeLog("%s", ASTERISKS);
  log_manager.writeLog(LogLevel::MILESTONE, "Log Manager started.");
  platform::catchStopSignals();
  config.printConfig();
  frame_time = config.getFrameTime();
  // A restarted engine counts its runs from 1 again.
  run_count = 0;
  log_manager.writeLog(LogLevel::DETAIL, "GameManager::startUp(): frame time is %d", frame_time);
  if (startManagers() != 0) {
    start_failed = true;
    return -1;
  }

  DisplayManager& display_manager = DisplayManager::getInstance();
  WorldManager& world_manager = WorldManager::getInstance();
  // The window size comes from the display manager, so this must follow startManagers(). At 80 by
  // 24 cells, both boundary and view become an 80 by 24 box at the origin, and the view covers the
  // whole world until a game changes one of them.
  Box window(Vector(0, 0), static_cast<float>(display_manager.getHorizontalChars()),
             static_cast<float>(display_manager.getVerticalChars()));
  world_manager.setBoundary(window);
  world_manager.setView(window);
  world_manager.setViewSlack(Vector(1.0f / 3.0f, 1.0f / 3.0f));
  seedRandom();
  if (!platform::beginTimerResolution())
    log_manager.writeLog(LogLevel::MILESTONE,
                         "GameManager()::startUp(): Warning!  timeBeginPeriod() cannot accept 1 msec.");

  game_over = false;
  // Reached only when every manager is up; an attempt that fails in startManagers() returns
  // earlier and is remembered in start_failed instead.
  Manager::startUp();
  log_manager.writeLog(LogLevel::DETAIL, "GameManager::startUp(): successfully started.");
  return 0;
}

// Stops at the first failure without undoing the earlier starts; startUp() records that for a
// later shutDown(). The order matters to shutDown(), which goes through these managers backwards.
int GameManager::startManagers() {
  if (startOne(DisplayManager::getInstance(), "Error starting display manager!",
               "Display manager started.") != 0)
    return -1;
  if (startOne(InputManager::getInstance(), "Error starting input manager!", "Input manager started.") != 0)
    return -1;
  // With networking off, the condition ends before startOne() is called, so the network manager is
  // neither started nor reported.
  if (Config::getInstance().getNetworking() &&
      startOne(NetworkManager::getInstance(), "Error starting network manager!",
               "Network manager started.") != 0)
    return -1;
  if (startOne(ResourceManager::getInstance(), "Error starting resource manager!",
               "Resource manager started.") != 0)
    return -1;
  if (startOne(WorldManager::getInstance(), "Error starting world manager!", "World manager started.") != 0)
    return -1;
  return startOne(PathManager::getInstance(), "Error starting path manager!", "Path manager started.");
}

// Must run after the input manager has started, because settleSeed() has the last word on the
// seed. A configured 0, the default, means the current calendar time is proposed.
void GameManager::seedRandom() {
  int32_t seed = Config::getInstance().getRandomSeed();
  if (seed == 0)
    seed = static_cast<int32_t>(platform::calendarSeconds());
  seed = InputManager::getInstance().settleSeed(seed);
  // Drops the state left by an earlier start, so that returning early below leaves the generator
  // at its default seed.
  rng = Rng();
  // A seed of -1 leaves rand() unseeded.
  if (seed == -1)
    return;
  LogManager::getInstance().writeLog(LogLevel::DEBUG, "GameManager()::startUp(): srand() seed with %d", seed);
  std::srand(static_cast<unsigned>(seed));
  rng.seed(static_cast<std::uint32_t>(seed));
}

void GameManager::shutDown() {
  LogManager& log_manager = LogManager::getInstance();
  game_over = true;
  if (!platform::endTimerResolution())
    log_manager.writeLog(LogLevel::MILESTONE,
                         "GameManager()::shutDown(): Warning! timeEndPeriod() cannot accept 1 msec.");
  stopOne(PathManager::getInstance(), "Path manager stopped");
  stopOne(WorldManager::getInstance(), "World manager stopped");
  stopOne(ResourceManager::getInstance(), "Resource manager stopped");
  // Ends a run of residual-data frames still open at this point, while the log can still take its
  // count.
  residual_network.end();
  // The setting is asked again here, so it must not change between start-up and shut-down, or the
  // network manager's starts and stops would no longer match.
  if (Config::getInstance().getNetworking())
    stopOne(NetworkManager::getInstance(), "Network manager stopped");
  stopOne(InputManager::getInstance(), "Input manager stopped");
  stopOne(DisplayManager::getInstance(), "Display manager stopped");
  AnnounceManager::getInstance().shutDown();
  log_manager.writeLog("%s", ASTERISKS);
  log_manager.writeLog("** Game engine stopped **");
  // The log closes after the other managers so that their stop lines can still be written.
  log_manager.shutDown();
  platform::releaseStopSignals();
  Manager::shutDown();
  start_failed = false;
}

// Goes over the connections repeatedly until a whole pass yields no data or the time is used up.
// Queued messages go out first, and a server accepts newcomers before reading, so their data can
// be taken in the same frame.
void GameManager::drainNetwork(const Clock& clock) {
  NetworkManager& network_manager = NetworkManager::getInstance();
  network_manager.sendQueued();
  if (network_manager.isServer())
    network_manager.accept();
  // The limit is a point on the frame's clock, not a duration: with a 33 ms frame and 2000 us
  // already spent, it is 6600 + 2000 = 8600 us.
  int32_t limit = static_cast<int32_t>(static_cast<float>(frame_time) * 0.2f * 1000) + clock.split();
  while (network_manager.getNumConnected() > 0) {
    bool got_data = false;
    for (int i = 0; i < network_manager.getNumConnected(); i++)
      if (network_manager.genDataEvents(i) > 0)
        got_data = true;
    if (!got_data)
      break;
    // Checked after a full pass, so each frame gives every connection at least one turn, even when
    // the time is already gone.
    if (clock.split() >= limit) {
      if (residual_network.happens())
        LogManager::getInstance().writeLog("GameManager::run(): Warning! Residual network data.");
      return;
    }
  }
  // Reached when no data was left over, which ends a run of frames that had some.
  residual_network.quiet();
}

// Returns the microseconds slept too long, which run() passes back so that the next frame sleeps
// that much less. With a 33 ms frame, 10000 us spent and 500 carried over, 22500 us remain and 22
// ms are requested; if 23100 us pass, 600 is returned.
int GameManager::sleepRestOfFrame(const Clock& clock, int adjust_time) const {
  int32_t split = clock.split();
  int32_t sleep_us = frame_time * 1000 - split - adjust_time;
  if (sleep_us > 0) {
    int32_t before = clock.split();
    platform::sleepMilliseconds(sleep_us / 1000);
    int32_t after = clock.split();
    int32_t oversleep = after - before - sleep_us;
    // Waking early, as the rounding down to whole milliseconds allows, counts as 0 and is not made
    // up for.
    return oversleep >= 0 ? oversleep : 0;
  }
  // Warns only when the frame's own work used up its time: a carried-over oversleep, a frame time
  // of 0 and the first frame of a run are excused. The oversleep is dropped, not carried further.
  if (adjust_time == 0 && frame_time > 0 && step_count > 0)
    LogManager::getInstance().writeLog("GameManager::run(): Can't keep up! frame_time %d ms, split %d ms",
                                       frame_time, split / 1000);
  return 0;
}

void GameManager::run() {
  Clock clock;
  int32_t adjust_time = 0;
  LogManager::getInstance().writeLog(LogLevel::MILESTONE, "GameManager::run(): starting game loop");
  // Clears any game over set before the call, so at least one full frame runs.
  game_over = false;
  step_count = 0;
  run_count++;
  bool networking = Config::getInstance().getNetworking();
  WorldManager& world_manager = WorldManager::getInstance();
  do {
    // Starts the frame's timing; the later splits count as time spent in this frame.
    clock.delta();
    EventStep step(step_count);
    onEvent(&step);
    DisplayManager::getInstance().presentFrame();
    InputManager::getInstance().getInput();
    if (networking)
      drainNetwork(clock);
    ResourceManager::getInstance().reloadChangedSprites();
    world_manager.update();
    world_manager.draw();
    // Path searches get 95% of what is left: with 33 ms, 13000 us spent and nothing carried over,
    // 20000 us remain and 19 ms are given. After an overrun the figure can be zero or negative.
    float left_us = static_cast<float>(frame_time * 1000 - clock.split() - adjust_time);
    PathManager::getInstance().cycle(static_cast<int>(left_us * 0.95f / 1000));
    LogManager::getInstance().flush();
    adjust_time = sleepRestOfFrame(clock, adjust_time);
    step_count++;
    endIfStopped();
  } while (!game_over);
  LogManager::getInstance().writeLog(LogLevel::MILESTONE, "GameManager::run(): end of game loop");
}

// Returns at once when the game has already ended itself, so no second reason is logged. A stop
// signal is looked at before a closed window, and only the signal is logged when both hold.
void GameManager::endIfStopped() {
  if (game_over)
    return;
  const LogManager& log_manager = LogManager::getInstance();
  if (int signal_number = platform::stopSignal(); signal_number != 0) {
    log_manager.writeLog("GameManager::run(): %s (signal %d). Setting game over.",
                         platform::signalName(signal_number).c_str(), signal_number);
    game_over = true;
  } else if (DisplayManager::getInstance().isWindowClosed()) {
    log_manager.writeLog(LogLevel::MILESTONE, "GameManager::run(): Window closed. Setting game over.");
    game_over = true;
  }
}

// Limits registration to the step event, the one event run() sends from here.
bool GameManager::isValid(std::string event_type) const { return event_type == STEP_EVENT; }

void GameManager::setGameOver(bool new_game_over) { game_over = new_game_over; }

bool GameManager::getGameOver() const { return game_over; }

int GameManager::getFrameTime() const { return frame_time; }

int GameManager::getStepCount() const { return step_count; }

Rng& GameManager::getRng() { return rng; }

int GameManager::getRunCount() const { return run_count; }

}  // namespace ov

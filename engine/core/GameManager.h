#ifndef OV_GAME_MANAGER_H
#define OV_GAME_MANAGER_H

#include <orvik/core/Manager.h>
#include <orvik/core/RepeatedWarning.h>
#include <orvik/map/Rng.h>

namespace ov {

class Clock;

/// Starts and stops every manager in order and runs the fixed-rate game loop; objects
/// register with it for the per-frame "ov-step" event.
class GameManager : public Manager {
 public:
  /// The one game manager, created on first use.
  static GameManager& getInstance();

  /// Loads the configuration and starts the managers; 0 on success or when already
  /// started, -1 when a manager failed (those started before it stay started, so that the
  /// program can log the failure, until shutDown() or a new startUp() stops them).
  int startUp() override;

  /// Stops every manager in the reverse order and sets game over.
  void shutDown() override;

  /// Runs frames until game over is found set at the end of a frame; the step count
  /// restarts at 0 on every call. The log is flushed once a frame, and SIGTERM or SIGINT
  /// (caught from start-up to shut-down) set game over at the end of the frame.
  void run();

  bool isValid(std::string event_type) const override;

  /// When set at the end of a frame, run() returns. Closing the window sets it.
  ///@{
  void setGameOver(bool new_game_over = true);
  bool getGameOver() const;
  ///@}

  /// Target duration of one frame, in milliseconds.
  int getFrameTime() const;

  /// The number of the current frame within the current run(), from 0.
  int getStepCount() const;

  /// How many times run() has been entered since start-up: 1 during the first run (a game's
  /// splash screen), 2 during the second, and so on.
  int getRunCount() const;

  /// The engine's own seeded generator, for games that generate their maps and the like:
  /// seeded at start-up with the seed that seeds rand() (the one an input record holds,
  /// when replaying), or left at Rng's default seed when rand() is left unseeded.
  Rng& getRng();

 private:
  GameManager();
  int startManagers();
  void seedRandom();
  /// Sends the network events of the frame, for at most a fifth of the frame time; data left
  /// after that is reported once for a run of such frames, with their count at its end.
  void drainNetwork(const Clock& clock);
  int sleepRestOfFrame(const Clock& clock, int adjust_time) const;
  /// Sets game over, with a log line, when a stop signal came or the window was closed.
  void endIfStopped();

  bool game_over = false;
  int frame_time = 0;
  int step_count = 0;
  int run_count = 0;
  /// The last start-up failed and left managers started.
  bool start_failed = false;
  Rng rng;
  RepeatedWarning residual_network{"GameManager::run(): Warning! Residual network data in %d frames."};
};

}  // namespace ov

#endif

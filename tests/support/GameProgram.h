#ifndef OV_TEST_GAME_PROGRAM_H
#define OV_TEST_GAME_PROGRAM_H

#include <sys/types.h>

#include <ios>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "support/TempDir.h"
#include "support/XInput.h"

namespace ovtest {

/// The real game program in a process of its own, as a player runs it, driven by real X
/// events. It starts from a copy of the run folder with a window title of its own, writes its
/// log to a file of that folder and its standard error to another, and mixes its sound into
/// a wave file there, unless told to run without a sound device or from another folder.
class GameProgram {
 public:
  GameProgram();
  ~GameProgram();
  GameProgram(const GameProgram&) = delete;
  GameProgram& operator=(const GameProgram&) = delete;

  /// The copy of the run folder.
  std::string folder() const;

  /// Starts the program from `directory` instead of the copy of the run folder (whose
  /// configuration it still reads, through ORVIK_CONFIG).
  void setWorkingDirectory(const std::string& directory);

  /// Runs `path` instead of the build's program.
  void setProgram(const std::string& path);

  /// Gives OpenAL Soft a device that cannot be opened, as on a machine without a sound card.
  void withoutSoundDevice();

  /// Sets an environment variable of the program; an empty value unsets it.
  void setEnvironment(const std::string& name, const std::string& value);

  /// Starts the program and waits for its window and the keyboard focus; false when no
  /// window appeared.
  bool start();

  /// Starts the program without waiting for anything.
  void launch();

  /// A key press; false when another window has the keyboard focus, as on a display that
  /// other programs share.
  bool key(const std::string& keysym) const;

  /// From the splash over the title and both information pages into the first battle, as a
  /// player would; false when a screen did not come.
  bool enterBattle() const;

  /// A click on a cell of the configured grid; X mouse buttons: 1 left, 2 middle, 3 right.
  /// False when another window covers the cell.
  bool clickCell(float column, float row, int button = 1) const;

  /// A click on the middle of the label of one of the princess's four moves (1 Caliburn,
  /// 2 Gilded Shield, 3 Honorless, 4 Holy Light), or of End Turn.
  ///@{
  bool clickMove(int move) const;
  bool clickEndTurn() const;
  ///@}

  bool requestClose() const;

  /// Destroys the window from outside (`xdotool windowclose`).
  bool destroyWindow() const;

  /// Sends the process a signal, as `kill` does.
  bool signal(int signal_number) const;

  /// The exit status once the program has ended, 128 + the signal when killed, or -1 when it
  /// still runs after `seconds`.
  int exitCode(double seconds);

  /// The log's messages, without time and step count. Each call reads only the lines written
  /// since the last, so that a long run can follow its log closely.
  const std::vector<std::string>& messages() const;
  int count(const std::string& message) const;

  /// Waits until `message` has been logged `times` times.
  bool waitFor(const std::string& message, int times = 1, double seconds = 30) const;

  /// What the window shows now, read from the X server.
  sf::Image screenshot() const;

  /// The program's sound, mixed into a wave file.
  std::vector<float> sound() const;

  /// What the program wrote to its standard error.
  std::string standardError() const;

  /// Processor time the process has used so far, user and system, in seconds.
  double cpuSeconds() const;

  /// The process's resident memory now (VmRSS), in kilobytes; -1 when it cannot be read.
  long residentKilobytes() const;

  /// The X window of the program.
  unsigned long window() const;

 private:
  TempDir dir;
  std::string title;
  std::string working_directory;
  std::string program;
  std::map<std::string, std::string> environment;
  pid_t pid = -1;
  unsigned long window_id = 0;
  std::unique_ptr<XInput> x;
  mutable std::vector<std::string> log_messages;
  mutable std::streamoff log_bytes_read = 0;
};

}  // namespace ovtest

#endif

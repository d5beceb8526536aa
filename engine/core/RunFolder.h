#ifndef OV_RUN_FOLDER_H
#define OV_RUN_FOLDER_H

#include <string>

namespace ov {

/// The folder a game reads its files from. A game names its configuration, font, sprites and
/// sounds relative to the working directory, but players start programs from anywhere: when
/// the working directory does not hold the game's configuration file, the game moves into the
/// folder that its build (`../run` beside the program) or its install (`../share/games/NAME`
/// or `../share/NAME` beside the program) put there.
class RunFolder {
 public:
  /// Chooses the folder for the game called `name`: the working directory when it holds
  /// `marker`, else the first folder beside the program that does; enters it. Relative names
  /// in ORVIK_CONFIG, ORVIK_LOG, ORVIK_RECORD and ORVIK_REPLAY keep meaning the same files.
  /// Unless ORVIK_LOG is set, an installed game (its files in an install's folder), or one
  /// whose folder cannot be written, logs to the player's state folder
  /// ($XDG_STATE_HOME/NAME, or ~/.local/state/NAME) and never into its own folder. Call
  /// before the engine starts.
  static RunFolder enter(const std::string& name, const std::string& marker = "ov-config.txt");

  /// Writes one log line when the files come from another folder than the working directory
  /// the program was started in, or when no folder holds them; call once the log is open.
  void report() const;

  /// The folder the files are read from, absolute.
  std::string getFolder() const;

  /// True when the program moved out of the working directory it was started in.
  bool hasMoved() const;

 private:
  static std::string besideProgram(const std::string& name, const std::string& marker, bool& installed);
  static bool isInstallFolder(const std::string& folder, const std::string& name);
  static void keepEnvironmentPath(const char* variable);
  static void logToStateFolder(const std::string& name);

  std::string folder;
  std::string started_in;
  std::string marker;
  bool moved = false;
  bool found = true;
  bool installed = false;
};

}  // namespace ov

#endif

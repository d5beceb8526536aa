#ifndef OV_TEST_TERMINAL_GAME_H
#define OV_TEST_TERMINAL_GAME_H

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace ovtest {

/// The game program played in a text terminal: a pane of a tmux server of its own, started
/// from a copy of the run folder with ORVIK_DISPLAY=terminal and no X display. The pane's shell
/// notes the terminal's modes (`stty -a`) before the game and after it, and its exit status;
/// the pane stays open afterwards, so that what the game left behind can be read.
class TerminalGame {
 public:
  TerminalGame(int columns = 100, int rows = 30);
  ~TerminalGame();
  TerminalGame(const TerminalGame&) = delete;
  TerminalGame& operator=(const TerminalGame&) = delete;

  /// Sets an environment variable of the game; an empty value unsets it.
  void setEnvironment(const std::string& name, const std::string& value);

  /// Starts the game in the pane; false when tmux could not start.
  bool start();

  /// Starts the game and waits for the title; false when it did not come.
  bool startAtTitle();

  /// What the pane shows, one string per row; with the colours as SGR sequences when asked.
  std::vector<std::string> screen(bool colours = false) const;

  /// Waits until some row of the pane holds `text`.
  bool waitForScreen(const std::string& text, double seconds = 10) const;

  /// Waits until `text` shows with its first letter at a cell of the pane, 0-based.
  bool waitForTextAt(const std::string& text, int column, int row, double seconds = 10) const;

  /// Where `text` first shows in the pane, 0-based; false when it does not.
  bool find(const std::string& text, int& column, int& row) const;

  /// Types text, as `tmux send-keys -l`; a key by its tmux name, as `tmux send-keys`.
  ///@{
  bool type(const std::string& text) const;
  bool key(const std::string& name) const;
  ///@}

  /// A left click on a cell of the pane, 0-based, as SGR mouse reporting sends it.
  bool click(int column, int row) const;

  /// A click on the `letter`th letter of the first place where `text` shows.
  bool clickText(const std::string& text, int letter) const;

  bool resize(int columns, int rows) const;

  /// A tmux format of the pane, as `tmux display -p`: "#{alternate_on}".
  std::string format(const std::string& text) const;

  /// Sends the game's process a signal.
  bool signal(int signal_number) const;

  /// Closes the pane and with it the terminal, as a terminal window closed or a connection lost.
  bool closePane() const;

  /// The game's exit status once it has ended, 128 + the signal when a signal ended it, or -1
  /// when it still runs after `seconds`.
  int exitCode(double seconds) const;

  /// The terminal's modes before the game started and after it ended.
  std::string modesBefore() const;
  std::string modesAfter() const;

  /// The log's messages, without time and step count.
  std::vector<std::string> messages() const;
  bool waitFor(const std::string& message, double seconds = 10) const;

  /// Sevra's own path from the title over both information pages into the first battle.
  bool enterBattle();

 private:
  std::string tmux(const std::string& arguments) const;
  int gamePid() const;

  TempDir dir;
  int columns;
  int rows;
  std::vector<std::string> environment;
};

}  // namespace ovtest

#endif

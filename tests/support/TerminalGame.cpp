/*
 * Drives the game inside a private tmux server whose socket, log and status files share one
 * temporary folder. The constructor copies the run folder there and fills the environment list;
 * start() turns that list into a command line, so later changes to it do not reach a running game.
 * Input goes in through tmux's send-keys. Results come back by polling, either of the captured
 * pane or of the files that the pane's shell and the game write.
 */
#include "support/TerminalGame.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/Command.h"
#include "support/LogFile.h"

namespace ovtest {

namespace {

using Clock = std::chrono::steady_clock;

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// A missing file gives an empty string, which exitCode() takes as "not ended yet" and gamePid() as
// "no process".
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A word for the shell, in single quotes.
std::string shellWord(const std::string& word) {
  std::string result = "'";
  // Nothing can be escaped inside single quotes, so a quote in the word closes them, adds an
  // escaped quote and opens them again: it's becomes 'it'\''s'.
  for (char ch : word)
    result += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return result + "'";
}

}  // namespace

TerminalGame::TerminalGame(int new_columns, int new_rows) : columns(new_columns), rows(new_rows) {
  namespace fs = std::filesystem;
  fs::copy(OV_RUN_DIR, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  setEnvironment("ORVIK_DISPLAY", "terminal");
  setEnvironment("ORVIK_LOG", dir.file("game.log"));
  setEnvironment("ORVIK_CONFIG", dir.file("ov-config.txt"));
  // No sound device, as over SSH.
  setEnvironment("ALSOFT_CONF", dir.write("alsoft.conf", "[general]\ndrivers=oss\n[oss]\ndevice=/nonexistent/dsp\n"));
  setEnvironment("TERM", "screen-256color");
  // The empty value becomes a `-u` option, so the variable is missing from the game's environment,
  // not merely blank.
  setEnvironment("COLORTERM", "");
  setEnvironment("LANG", "C.UTF-8");
}

// The body runs before the members are destroyed, so the server is told to end before `dir`
// deletes the folder with its socket.
TerminalGame::~TerminalGame() { tmux("kill-server"); }

void TerminalGame::setEnvironment(const std::string& name, const std::string& value) {
  // The name's earlier setting, in either form, is dropped first, so the last call wins and a name
  // is listed once at most. `set` includes the equals sign, which keeps ORVIK_LOG from matching a
  // longer name such as ORVIK_LOG_LEVEL.
  std::string unset = "-u " + name;
  std::string set = name + "=";
  environment.erase(std::remove_if(environment.begin(), environment.end(),
                                   [&](const std::string& setting) {
                                     return setting == unset || setting.rfind(set, 0) == 0;
                                   }),
                    environment.end());
  // env takes every unset before the first assignment.
  if (value.empty())
    environment.insert(environment.begin(), unset);
  else
    environment.push_back(set + shellWord(value));
}

// The empty configuration file keeps the user's tmux settings out. `arguments` is pasted in as
// shell text, so callers quote whatever needs it; those that expect no output take an empty result
// as success.
std::string TerminalGame::tmux(const std::string& arguments) const {
  return runCommand("tmux -f /dev/null -S " + shellWord(dir.file("tmux.socket")) + " " + arguments).output;
}

bool TerminalGame::start() {
  std::string game = "env -u DISPLAY";
  for (const std::string& setting : environment)
    game += " " + setting;
  game += " " + shellWord(OV_BINARY_DIR "/bin/sevra");
  // The order matters: `$?` has to be read straight after the game, and the rename comes last, so
  // that once `exit` appears both the status and stty-after are complete. The final sleep keeps
  // the pane alive for reading.
  std::string script = "ulimit -c 0; cd " + shellWord(dir.path()) + "; stty -a > stty-before; " + game +
                       "; echo $? > exit.tmp; stty -a > stty-after; mv exit.tmp exit; exec sleep 600";
  // The script is quoted twice: the shell that runs tmux strips the outer layer, and the shell
  // that tmux starts in the pane strips the inner one.
  tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
       shellWord("sh -c " + shellWord(script)));
  tmux("set-option -g window-size manual");
  return !format("#{pane_pid}").empty();
}

bool TerminalGame::startAtTitle() { return start() && waitForScreen("[P] play"); }

std::vector<std::string> TerminalGame::screen(bool colours) const {
  return linesOf(tmux(colours ? "capture-pane -p -e" : "capture-pane -p"));
}

// The pane is captured afresh about every tenth of a second. With `seconds` at 0 it is not looked
// at and the result is false.
bool TerminalGame::waitForScreen(const std::string& text, double seconds) const {
  int column = 0;
  int row = 0;
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    if (find(text, column, row))
      return true;
    pause(0.1);
  }
  return false;
}

bool TerminalGame::waitForTextAt(const std::string& text, int column, int row, double seconds) const {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    std::vector<std::string> shown = screen();
    // The length is checked first because compare() throws when its start lies past the end of the
    // row.
    if (row < static_cast<int>(shown.size()) && shown[row].size() >= column + text.size() &&
        shown[row].compare(column, text.size(), text) == 0)
      return true;
    pause(0.1);
  }
  return false;
}

// Rows are searched from the top, each from the left. A text that wraps onto a second row is not
// found, and `column` and `row` stay untouched on failure.
bool TerminalGame::find(const std::string& text, int& column, int& row) const {
  std::vector<std::string> shown = screen();
  for (std::size_t y = 0; y < shown.size(); y++) {
    std::size_t x = shown[y].find(text);
    if (x != std::string::npos) {
      column = static_cast<int>(x);
      row = static_cast<int>(y);
      return true;
    }
  }
  return false;
}

// With -l tmux sends the letters as they are: type("Enter") types five letters, while key("Enter")
// presses the key.
bool TerminalGame::type(const std::string& text) const {
  return tmux("send-keys -l " + shellWord(text)).empty();
}

bool TerminalGame::key(const std::string& name) const { return tmux("send-keys " + name).empty(); }

bool TerminalGame::click(int column, int row) const {
  // SGR mouse reports count from 1, so column 4, row 2 is sent as 5;3, with a final M for the
  // press and m for the release.
  std::string cell = std::to_string(column + 1) + ";" + std::to_string(row + 1);
  return type("\x1b[<0;" + cell + "M") && type("\x1b[<0;" + cell + "m");
}

// `letter` counts from 0: for a text found at column 10, letter 2 clicks column 12.
bool TerminalGame::clickText(const std::string& text, int letter) const {
  int column = 0;
  int row = 0;
  return find(text, column, row) && click(column + letter, row);
}

bool TerminalGame::resize(int new_columns, int new_rows) const {
  return tmux("resize-window -x " + std::to_string(new_columns) + " -y " + std::to_string(new_rows)).empty();
}

std::string TerminalGame::format(const std::string& text) const {
  std::string value = tmux("display -p " + shellWord(text));
  // The trailing newline has to go because gamePid() builds a /proc path from the value.
  while (!value.empty() && value.back() == '\n')
    value.pop_back();
  return value;
}

// Takes the first child of the pane's process; stoi stops at the space after the first number.
// `env` replaces itself with the game, so the game has the pid that `env` started with.
int TerminalGame::gamePid() const {
  std::string shell = format("#{pane_pid}");
  std::string children = readFile("/proc/" + shell + "/task/" + shell + "/children");
  return children.empty() ? -1 : std::stoi(children);
}

bool TerminalGame::signal(int signal_number) const {
  int pid = gamePid();
  // The check on `pid` matters: kill() with -1 would signal every process the user may reach.
  return pid > 0 && kill(pid, signal_number) == 0;
}

bool TerminalGame::closePane() const { return tmux("kill-pane").empty(); }

int TerminalGame::exitCode(double seconds) const {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    std::string status = readFile(dir.file("exit"));
    if (!status.empty())
      return std::stoi(status);
    pause(0.1);
  }
  return -1;
}

std::string TerminalGame::modesBefore() const { return readFile(dir.file("stty-before")); }

std::string TerminalGame::modesAfter() const { return readFile(dir.file("stty-after")); }

std::vector<std::string> TerminalGame::messages() const {
  std::vector<std::string> found;
  for (const std::string& line : fileLines(dir.file("game.log"))) {
    int step = 0;
    std::string message;
    if (splitLogLine(line, step, message))  // a line half written is read next time
      found.push_back(message);
  }
  return found;
}

// The whole log is read again on each round, so a message logged before the call counts too. The
// match is on the full message, not a part of it.
bool TerminalGame::waitFor(const std::string& message, double seconds) const {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    for (const std::string& logged : messages())
      if (logged == message)
        return true;
    pause(0.1);
  }
  return false;
}

// Each key is typed only after the screen or log shows that the step before it has taken effect.
// The chain ends at the first step that fails or times out.
bool TerminalGame::enterBattle() {
  return startAtTitle() && type("p") && waitForScreen("SEVRA'S FOUR MOVES") && type("c") &&
         waitFor("Information | exp2.") && type("p") && waitForScreen("Princess Sevra HP: 80");
}

}  // namespace ovtest

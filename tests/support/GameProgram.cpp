/*
 * Runs the game as a child process and plays it from outside. The constructor prepares a private
 * folder, a unique window title and the environment; the setters must be called before launch() or
 * start(), because the child takes its settings at the fork. After start() has found the window,
 * input goes through XInput, while progress is followed by polling the log file, which waitFor()
 * and enterBattle() rely on. The process id is -1 whenever there is no child to signal or reap.
 */
#include "support/GameProgram.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <orvik/core/Config.h>

#include "support/Command.h"
#include "support/LogFile.h"
#include "support/Text.h"
#include "support/Wave.h"
#include "support/WindowImage.h"

// Last: Xlib defines macros (Status, None, Bool) that other headers would trip over.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ovtest {

namespace {

using Clock = std::chrono::steady_clock;

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

/// The settings of a configuration file as the program reads them: comment lines left out.
std::string withoutComments(const std::string& text) {
  std::istringstream lines(text);
  std::string settings;
  for (std::string line; std::getline(lines, line);)
    if (line.empty() || line[0] != '#')
      settings += line + "\n";
  return settings;
}

unsigned long focusedWindow() {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return 0;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  XCloseDisplay(display);
  return focus;
}

/// Where the pointer is, in pixels of `window`, and the top-level window it is over.
struct Pointer {
  int x = -1;
  int y = -1;
  unsigned long over = 0;
};

// Asks twice, since one query cannot give both answers. Relative to the root window, the child is
// the top-level window under the pointer; relative to `window`, the coordinates are those of that
// window. The second call overwrites x, y and child, so `over` has to be saved between the two.
Pointer pointer(unsigned long window) {
  Pointer found;
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return found;
  Window root = 0;
  Window child = 0;
  int root_x = 0;
  int root_y = 0;
  unsigned int buttons = 0;
  if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &found.x, &found.y,
                    &buttons))
    found.over = child;
  XQueryPointer(display, window, &root, &child, &root_x, &root_y, &found.x, &found.y, &buttons);
  XCloseDisplay(display);
  return found;
}

}  // namespace

GameProgram::GameProgram() : working_directory(dir.path()), program(OV_BINARY_DIR "/bin/sevra") {
  namespace fs = std::filesystem;
  fs::copy(OV_RUN_DIR, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  static int started = 0;
  // The process id and a counter keep titles apart, also between tests running at once: the second
  // program of process 4711 is "SevraPlay4711n2".
  title = "SevraPlay" + std::to_string(getpid()) + "n" + std::to_string(++started);
  std::string config = "window_title:" + title + ",\n" + readFile(dir.file("ov-config.txt"));
  dir.write("ov-config.txt", config);
  // Loads the same settings into the test's own Config, from which clickCell() takes the window
  // and grid sizes.
  ov::Config::getInstance().loadConfig(withoutComments(config));
  environment["ORVIK_LOG"] = dir.file("game.log");
  environment["ORVIK_CONFIG"] = dir.file("ov-config.txt");
  environment["ALSOFT_CONF"] = waveDeviceConfig(dir, dir.file("mix.wav"));
}

GameProgram::~GameProgram() {
  // Needs the guard, because kill() with -1 would signal every process it may reach.
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

std::string GameProgram::folder() const { return dir.path(); }

void GameProgram::setWorkingDirectory(const std::string& directory) { working_directory = directory; }

void GameProgram::setProgram(const std::string& path) { program = path; }

void GameProgram::withoutSoundDevice() { environment["ALSOFT_CONF"] = missingDeviceConfig(dir); }

void GameProgram::setEnvironment(const std::string& name, const std::string& value) {
  environment[name] = value;
}

bool GameProgram::start() {
  launch();
  // The anchors ^ and $ make the title match as a whole; otherwise a search for "n1" would also
  // find "n10". When the search times out without printing a number, strtoul gives 0 and start()
  // fails.
  std::string found = runCommand("timeout 20 xdotool search --sync --name '^" + title + "$'").output;
  window_id = std::strtoul(found.c_str(), nullptr, 10);
  if (window_id == 0)
    return false;
  x = std::make_unique<XInput>(window_id);
  return x->focus();
}

void GameProgram::launch() {
  std::string err_path = dir.file("stderr.txt");
  // The child leaves through _exit() if anything fails, so that it does not flush the test
  // runner's buffers or run its exit handlers a second time.
  pid = fork();
  if (pid == 0) {
    if (chdir(working_directory.c_str()) != 0)
      _exit(127);
    // As from a player's terminal, whatever the test runner ignores.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    for (const auto& [name, value] : environment)
      value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    std::freopen("/dev/null", "w", stdout);
    std::freopen(err_path.c_str(), "w", stderr);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

bool GameProgram::key(const std::string& keysym) const {
  // The focus is checked first, so that the key does not end up in some other program's window.
  return focusedWindow() == window_id && x->key(keysym);
}

bool GameProgram::enterBattle() const {
  pause(1);
  if (!key("space"))  // ends the splash; the title ignores it
    return false;
  pause(1);
  // Each key is sent only after the page before it has been logged, as && stops at the first step
  // that fails.
  return key("p") && waitFor("Information | exp1.", 1, 10) && key("c") &&
         waitFor("Information | exp2.", 1, 10) && key("p") &&
         waitFor("Phase | phase Start Sevra's Battles created.", 1, 15);
}

// Converts grid cells to pixels. With a window 800 pixels wide and 80 characters across, a cell is
// 10 pixels wide and column 40 lies at pixel 400.
bool GameProgram::clickCell(float column, float row, int button) const {
  const ov::Config& config = ov::Config::getInstance();
  float cell_w = static_cast<float>(config.getWindowHorizontalPixels()) / config.getWindowHorizontalChars();
  float cell_h = static_cast<float>(config.getWindowVerticalPixels()) / config.getWindowVerticalChars();
  int to_x = static_cast<int>(column * cell_w);
  int to_y = static_cast<int>(row * cell_h);
  Pointer now = pointer(window_id);
  // xdotool waits 15 seconds for a move to the point where the pointer already is.
  bool there = (now.x == to_x && now.y == to_y) || x->moveTo(to_x, to_y);
  // Looks again after the move, so that a window covering the spot makes this false before any
  // click is sent.
  return there && pointer(window_id).over == window_id && x->click(button);
}

bool GameProgram::clickMove(int move) const {
  const float places[][2] = {{8, 2.9f}, {24, 2.9f}, {8, 5.3f}, {24, 5.3f}};
  // The range is tested before the table is indexed; move 3 uses entry 2, column 8 and row 5.3.
  return move >= 1 && move <= 4 && clickCell(places[move - 1][0], places[move - 1][1]);
}

bool GameProgram::clickEndTurn() const { return clickCell(40, 4.1f); }

bool GameProgram::requestClose() const { return x->requestClose(); }

bool GameProgram::destroyWindow() const { return x->destroy(); }

bool GameProgram::signal(int signal_number) const { return pid > 0 && kill(pid, signal_number) == 0; }

int GameProgram::exitCode(double seconds) {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      // Once reaped, the id may be given to another process, so it is forgotten here and neither
      // signal() nor the destructor uses it again.
      pid = -1;
      // A program ended by SIGKILL, signal 9, gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    pause(0.05);
  }
  return -1;
}

const std::vector<std::string>& GameProgram::messages() const {
  std::ifstream log(dir.file("game.log"), std::ios::binary);
  log.seekg(log_bytes_read);
  std::string fresh{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
  // Takes finished lines only. For "ab\ncd" this is 3: "ab" is read now, and "cd" stays in the
  // file until its line feed has been written. With no line feed, npos + 1 wraps to 0.
  size_t whole = fresh.rfind('\n') + 1;  // 0 when no line has been finished
  std::istringstream in(fresh.substr(0, whole));
  for (std::string line; std::getline(in, line);) {
    int step = 0;
    std::string message;
    // Lines with a malformed prefix are dropped here, whereas logMessages() fails the test over
    // them.
    if (splitLogLine(line, step, message))
      log_messages.push_back(message);
  }
  log_bytes_read += static_cast<std::streamoff>(whole);
  return log_messages;
}

int GameProgram::count(const std::string& message) const {
  int found = 0;
  for (const std::string& m : messages())
    found += m == message;
  return found;
}

// Counts over the whole log since the program began, so a message logged before the call counts
// too. To wait for a further one, ask for a higher `times`.
bool GameProgram::waitFor(const std::string& message, int times, double seconds) const {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    if (count(message) >= times)
      return true;
    pause(0.1);
  }
  return false;
}

sf::Image GameProgram::screenshot() const { return shownImage(window_id); }

std::vector<float> GameProgram::sound() const { return waveSamples(dir.file("mix.wav")); }

std::string GameProgram::standardError() const { return readFile(dir.file("stderr.txt")); }

double GameProgram::cpuSeconds() const {
  std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  // The second field is the program's name in parentheses and may itself contain spaces or
  // parentheses, so counting starts behind the last ')', at field 3. Fields 14 and 15 are user and
  // system time in clock ticks: 250 and 50 at 100 ticks a second make 3 seconds.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int number = 3; number <= 15 && fields >> field; number++)
    if (number >= 14)
      ticks += std::atol(field.c_str());
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long GameProgram::residentKilobytes() const {
  std::istringstream status(readFile("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0)
      return std::atol(line.c_str() + 6);
  return -1;
}

unsigned long GameProgram::window() const { return window_id; }

}  // namespace ovtest

// The processor share of the real game as a player runs it: the game program started from a
// copy of its run folder in the benchmark's X display and driven with xdotool. It shows the
// title screen, and then the first battle (P, C, P); each screen is measured, and measured
// again with the game paused (F10), which only polls the window: the baseline. A share is the
// program's processor time, all threads, user and system (/proc/PID/stat fields 14 and 15),
// over some seconds of real time, in per cent of one core. ORVIK_SEVRA names another build of
// the game to measure, for instance an older one; the run folder is this build's.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

const double MEASURED_SECONDS = 8;

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

/// What a shell command printed on its standard output.
std::string output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
      text += buffer;
    pclose(pipe);
  }
  return text;
}

/// The game program in a folder of its own, with its own window title, log and sound output.
class Sevra {
 public:
  Sevra() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvik-share-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      return;
    dir = pattern;
    std::filesystem::copy(OV_RUN_DIR, dir, std::filesystem::copy_options::recursive);
    title = "SevraShare" + std::to_string(getpid());
    std::ifstream in(dir + "/ov-config.txt");
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(dir + "/ov-config.txt") << "window_title:" << title << ",\n" << config;
    std::ofstream(dir + "/alsoft.conf") << "[general]\ndrivers=null\n";
    start();
  }

  ~Sevra() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (!dir.empty())
      std::filesystem::remove_all(dir);
  }

  Sevra(const Sevra&) = delete;
  Sevra& operator=(const Sevra&) = delete;

  bool started() const { return !window.empty(); }

  bool key(const std::string& keysym) const { return std::system(("xdotool key " + keysym).c_str()) == 0; }

  /// Waits until the log holds `line`; false after `seconds`.
  bool waitFor(const std::string& line, double seconds) const {
    for (double waited = 0; waited < seconds; waited += 0.1) {
      std::ifstream log(dir + "/game.log");
      std::stringstream text;
      text << log.rdbuf();
      if (text.str().find(line) != std::string::npos)
        return true;
      pause(0.1);
    }
    return false;
  }

  /// Per cent of one core that the program used over the next `seconds`.
  double processorShare(double seconds) const {
    long before = processorTicks();
    pause(seconds);
    return 100.0 * static_cast<double>(processorTicks() - before) /
           static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
  }

 private:
  void start() {
    const char* binary = std::getenv("ORVIK_SEVRA");
    std::string program = binary ? binary : OV_BINARY_DIR "/bin/sevra";
    pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0)
        _exit(127);
      setenv("ORVIK_LOG", (dir + "/game.log").c_str(), 1);
      setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execl(program.c_str(), "sevra", static_cast<char*>(nullptr));
      _exit(127);
    }
    window = output("timeout 20 xdotool search --sync --name '^" + title + "$' | head -n 1");
    if (window.empty() || std::system(("xdotool windowfocus --sync " + window).c_str()) != 0)
      window.clear();
  }

  /// User and system time of the program, all threads, in clock ticks.
  long processorTicks() const {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int number = 3; number <= 15 && fields >> field; number++) {
      if (number == 14)
        user = std::stol(field);
      if (number == 15)
        system = std::stol(field);
    }
    return user + system;
  }

  std::string dir;
  std::string title;
  std::string window;
  pid_t pid = -1;
};

/// Measures the screen shown now, then the same screen paused; leaves the game running.
void measureScreen(benchmark::State& state, const Sevra& game, const std::string& name) {
  state.counters[name + "_pct"] = game.processorShare(MEASURED_SECONDS);
  game.key("F10");
  pause(0.5);
  state.counters[name + "_paused_pct"] = game.processorShare(MEASURED_SECONDS);
  game.key("space");
  pause(0.5);
}

void BM_SevraScreens(benchmark::State& state) {
  for (auto _ : state) {
    Sevra game;
    if (!game.started()) {
      state.SkipWithError("the game's window did not appear (is DISPLAY set?)");
      return;
    }
    pause(1);
    game.key("space");
    pause(2);
    measureScreen(state, game, "title");
    bool in_battle = game.key("p") && game.waitFor("Information | exp1.", 10) && game.key("c") &&
                     game.waitFor("Information | exp2.", 10) && game.key("p") &&
                     game.waitFor("Phase | phase Start Sevra's Battles created.", 15);
    if (!in_battle) {
      state.SkipWithError("the game did not reach the first battle");
      return;
    }
    pause(3);
    measureScreen(state, game, "battle");
  }
}

BENCHMARK(BM_SevraScreens)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

// The game loop's pacing: 300 frame periods of the real loop with the system clock, in a
// window with nothing drawn, in a window that shows a full screen of characters that changes
// in every frame, in one that shows the same full screen in every frame, and headless with
// nothing to do; and, as the baseline, a plain loop sleeping until each frame's deadline. Reports the period
// distribution and the processor time the loop took per second of running. With ORVIK_BENCH_DATA naming a
// folder, the periods (ms, one per line) go to pacing-NAME.txt there.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <orvik/core/EventStep.h>
#include <orvik/core/GameManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/world/Object.h>

#include "support/BenchEngine.h"

namespace {

const int PERIODS = 300;

/// What a frame shows: nothing, or every cell of the window, the same in every frame or not.
enum class Screen { EMPTY, STILL, CHANGING };

/// Notes the start of every frame and ends the loop after enough of them; draws the screen.
class FrameRecorder : public ov::Object {
 public:
  FrameRecorder(std::vector<int64_t>& frame_starts, Screen shown) : starts(frame_starts), screen(shown) {
    registerInterest(ov::STEP_EVENT);
  }

  int eventHandler(const ov::Event* p_e) override {
    if (p_e->getType() != ov::STEP_EVENT)
      return 0;
    starts.push_back(ov::platform::nowMicroseconds());
    if (starts.size() > PERIODS)
      ov::GameManager::getInstance().setGameOver(true);
    return 1;
  }

  int draw() override {
    if (screen == Screen::EMPTY)
      return 0;
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    int shift = screen == Screen::CHANGING ? static_cast<int>(starts.size()) : 0;
    for (int y = 0; y < display.getVerticalChars(); y++)
      for (int x = 0; x < display.getHorizontalChars(); x++)
        display.drawChar(ov::Vector(static_cast<float>(x), static_cast<float>(y)),
                         static_cast<char>(33 + (x * 7 + y * 13 + shift) % 94),
                         static_cast<ov::Color>(1 + (x + y) % 7));
    return 0;
  }

 private:
  std::vector<int64_t>& starts;
  Screen screen;
};

int64_t processorMicroseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto micros = [](timeval t) { return int64_t{t.tv_sec} * 1000000 + t.tv_usec; };
  return micros(usage.ru_utime) + micros(usage.ru_stime);
}

/// The value below which `fraction` of the sorted values lie (nearest rank).
double percentile(const std::vector<double>& sorted, double fraction) {
  std::size_t rank = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()) + 0.999999);
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void writePeriods(const std::string& name, const std::vector<double>& periods) {
  const char* folder = std::getenv("ORVIK_BENCH_DATA");
  if (!folder)
    return;
  std::ofstream out(std::string(folder) + "/pacing-" + name + ".txt");
  for (double period : periods)
    out << period << '\n';
}

const int FRAME_TIME_MS = 33;

/// Reports the periods between the frame starts and the processor time they took.
void report(benchmark::State& state, const std::string& name, const std::vector<int64_t>& starts,
            int64_t processor_us) {
  std::vector<double> periods;
  for (std::size_t i = 1; i < starts.size(); i++)
    periods.push_back(static_cast<double>(starts[i] - starts[i - 1]) / 1000);
  writePeriods(name, periods);
  double total_ms = std::accumulate(periods.begin(), periods.end(), 0.0);
  std::sort(periods.begin(), periods.end());
  state.counters["frame_time_ms"] = FRAME_TIME_MS;
  state.counters["median_ms"] = percentile(periods, 0.5);
  state.counters["p1_ms"] = percentile(periods, 0.01);
  state.counters["p99_ms"] = percentile(periods, 0.99);
  state.counters["max_ms"] = periods.back();
  state.counters["cpu_pct"] = 100 * static_cast<double>(processor_us) / 1000 / total_ms;
}

void pacing(benchmark::State& state, const std::string& name, const std::string& config, Screen screen) {
  for (auto _ : state) {
    ovbench::BenchEngine engine(config + "frame_time:" + std::to_string(FRAME_TIME_MS) + ",\n");
    if (!engine.started()) {
      state.SkipWithError("the engine did not start");
      return;
    }
    std::vector<int64_t> starts;
    new FrameRecorder(starts, screen);
    int64_t processor_before = processorMicroseconds();
    ov::GameManager::getInstance().run();
    report(state, name, starts, processorMicroseconds() - processor_before);
  }
}

/// The baseline: the best this machine's scheduler allows at the moment, a plain loop that
/// sleeps until each frame's deadline on the monotonic clock and does nothing else.
void BM_PacingDeadlineSleep(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    std::vector<int64_t> starts;
    int64_t processor_before = processorMicroseconds();
    Clock::time_point deadline = Clock::now();
    for (int frame = 0; frame <= PERIODS; frame++) {
      std::this_thread::sleep_until(deadline);
      starts.push_back(
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count());
      deadline += std::chrono::milliseconds(FRAME_TIME_MS);
    }
    report(state, "deadline", starts, processorMicroseconds() - processor_before);
  }
}

void BM_PacingWindowedIdle(benchmark::State& state) { pacing(state, "windowed-idle", "", Screen::EMPTY); }

void BM_PacingWindowedFullScreen(benchmark::State& state) {
  pacing(state, "windowed-full", "", Screen::CHANGING);
}

void BM_PacingWindowedStillScreen(benchmark::State& state) {
  pacing(state, "windowed-still", "", Screen::STILL);
}

void BM_PacingHeadless(benchmark::State& state) {
  pacing(state, "headless", "headless:true,\n", Screen::EMPTY);
}

BENCHMARK(BM_PacingDeadlineSleep)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacingWindowedIdle)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacingWindowedFullScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacingWindowedStillScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacingHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

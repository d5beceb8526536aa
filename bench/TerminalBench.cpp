// The terminal painter beside ncurses, each drawing the same frames of 80 x 50 cells in 256
// colours: every cell changed from one frame to the next, a tenth changed, and nothing
// changed. Each is handed the whole frame, as a game draws it: the painter a cell frame,
// ncurses every row through mvaddchnstr before its refresh. The counter "bytes" is what one
// frame writes to the terminal, counted in a file over a whole cycle of frames; the times are
// of drawing and writing each frame to /dev/null.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <curses.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <orvik/display/CellFrame.h>
#include <orvik/terminal/TerminalColor.h>
#include <orvik/terminal/TerminalPainter.h>

namespace {

const int COLUMNS = 80;
const int ROWS = 50;
const int CELLS = COLUMNS * ROWS;
/// The frames of a cycle; each frame follows the last, and the first the last of the cycle.
const int CYCLE = 60;
/// The cells that change together in the tenth case: one group of ten each frame.
const int GROUPS = 10;

enum class Change { EVERY_CELL, A_TENTH, NOTHING };

/// The palette: xterm cube colours, so that both draw exactly the same colours.
const int PALETTE_INDEX[] = {16, 196, 46, 226, 21, 201, 51, 231};
const int PALETTE_SIZE = 8;

ov::Rgb paletteRgb(int entry) {
  static const unsigned char LEVELS[] = {0, 95, 135, 175, 215, 255};
  const int cube = PALETTE_INDEX[entry] - 16;
  return ov::Rgb(LEVELS[cube / 36], LEVELS[cube / 6 % 6], LEVELS[cube % 6]);
}

struct Cell {
  char character;
  int foreground;
  int background;
};

/// A cycle of frames for `change`, as cells of palette entries.
std::vector<std::vector<Cell>> makeCycle(Change change) {
  std::mt19937 random(17);
  std::vector<int> base(CELLS);
  std::vector<int> group(CELLS);
  for (int i = 0; i < CELLS; i++) {
    base[i] = static_cast<int>(random() % 94);
    group[i] = static_cast<int>(random() % GROUPS);
  }
  std::vector<std::vector<Cell>> cycle;
  const int frames = change == Change::NOTHING ? 1 : CYCLE;
  for (int k = 0; k < frames; k++) {
    std::vector<Cell> cells(CELLS);
    // Colours in runs along the rows, as a game's text and sprites have them.
    int run_left = 0;
    Cell pen{};
    for (int i = 0; i < CELLS; i++) {
      // The frame when this cell last changed: this one for every cell, else its group's.
      const int changed = change == Change::A_TENTH ? k - ((k - group[i]) % GROUPS + GROUPS) % GROUPS : k;
      const int t = (changed + CYCLE) % CYCLE;
      if (change == Change::A_TENTH) {
        pen.foreground = (base[i] + t) % PALETTE_SIZE;
        pen.background = (base[i] / PALETTE_SIZE + t / GROUPS) % PALETTE_SIZE;
      } else if (run_left-- <= 0) {
        run_left = static_cast<int>(random() % 12);
        pen.foreground = static_cast<int>(random() % PALETTE_SIZE);
        pen.background = static_cast<int>(random() % PALETTE_SIZE);
      }
      cells[i] = Cell{static_cast<char>(33 + (base[i] + t) % 94), pen.foreground, pen.background};
    }
    cycle.push_back(cells);
  }
  return cycle;
}

std::vector<ov::CellFrame> cellFrames(const std::vector<std::vector<Cell>>& cycle) {
  std::vector<ov::CellFrame> frames;
  for (const std::vector<Cell>& cells : cycle) {
    ov::CellFrame frame(COLUMNS, ROWS, ov::Rgb());
    for (int i = 0; i < CELLS; i++) {
      const Cell& c = cells[i];
      frame.put(i % COLUMNS, i / COLUMNS,
                ov::ScreenCell{static_cast<char32_t>(c.character), paletteRgb(c.foreground), paletteRgb(c.background)});
    }
    frames.push_back(frame);
  }
  return frames;
}

std::vector<std::vector<chtype>> ncursesFrames(const std::vector<std::vector<Cell>>& cycle) {
  std::vector<std::vector<chtype>> frames;
  for (const std::vector<Cell>& cells : cycle) {
    std::vector<chtype> frame(CELLS);
    for (int i = 0; i < CELLS; i++) {
      const Cell& c = cells[i];
      frame[i] = static_cast<chtype>(static_cast<unsigned char>(c.character)) |
                 COLOR_PAIR(1 + c.foreground * PALETTE_SIZE + c.background);
    }
    frames.push_back(frame);
  }
  return frames;
}

long long fileSize(FILE* file) {
  std::fflush(file);
  struct stat status {};
  fstat(fileno(file), &status);
  return static_cast<long long>(status.st_size);
}

void reportBytes(benchmark::State& state, long long bytes, int frames) {
  state.counters["bytes"] = static_cast<double>(bytes) / frames;
}

void painter(benchmark::State& state, Change change) {
  const std::vector<ov::CellFrame> frames = cellFrames(makeCycle(change));
  const int count = static_cast<int>(frames.size());
  const int null_fd = open("/dev/null", O_WRONLY);
  ov::TerminalPainter painter(ov::ColorMode::COLORS_256, true);
  painter.invalidate(ov::Rgb());
  (void)painter.paint(frames[0], 0, 0);
  long long bytes = 0;
  for (int k = 1; k <= CYCLE; k++)
    bytes += static_cast<long long>(painter.paint(frames[k % count], 0, 0).size());
  reportBytes(state, bytes, CYCLE);
  int k = 1;
  for (auto _ : state) {
    const std::string& out = painter.paint(frames[k % count], 0, 0);
    if (!out.empty() && write(null_fd, out.data(), out.size()) < 0)
      state.SkipWithError("write failed");
    k++;
  }
  close(null_fd);
}

/// An ncurses screen of 80 x 50 cells in xterm's 256 colours, writing to `output`.
SCREEN* startNcurses(FILE* output, FILE* input) {
  setenv("TERM", "xterm-256color", 1);
  setenv("LINES", "50", 1);
  setenv("COLUMNS", "80", 1);
  SCREEN* screen = newterm("xterm-256color", output, input);
  if (screen == nullptr)
    return nullptr;
  set_term(screen);
  start_color();
  typeahead(-1);
  for (int f = 0; f < PALETTE_SIZE; f++)
    for (int b = 0; b < PALETTE_SIZE; b++)
      init_pair(static_cast<short>(1 + f * PALETTE_SIZE + b), static_cast<short>(PALETTE_INDEX[f]),
                static_cast<short>(PALETTE_INDEX[b]));
  return screen;
}

void drawNcurses(const std::vector<chtype>& frame) {
  for (int y = 0; y < ROWS; y++)
    mvaddchnstr(y, 0, frame.data() + y * COLUMNS, COLUMNS);
  refresh();
}

void stopNcurses(SCREEN* screen) {
  endwin();
  delscreen(screen);
}

void ncurses(benchmark::State& state, Change change) {
  const std::vector<std::vector<chtype>> frames = ncursesFrames(makeCycle(change));
  const int count = static_cast<int>(frames.size());
  FILE* input = std::fopen("/dev/null", "r");
  FILE* counted = std::tmpfile();
  SCREEN* screen = startNcurses(counted, input);
  if (screen == nullptr) {
    state.SkipWithError("ncurses cannot start");
    return;
  }
  drawNcurses(frames[0]);
  const long long before = fileSize(counted);
  for (int k = 1; k <= CYCLE; k++)
    drawNcurses(frames[k % count]);
  reportBytes(state, fileSize(counted) - before, CYCLE);
  stopNcurses(screen);
  std::fclose(counted);

  FILE* null_output = std::fopen("/dev/null", "w");
  screen = startNcurses(null_output, input);
  drawNcurses(frames[0]);
  int k = 1;
  for (auto _ : state) {
    drawNcurses(frames[k % count]);
    k++;
  }
  stopNcurses(screen);
  std::fclose(null_output);
  std::fclose(input);
}

}  // namespace

BENCHMARK_CAPTURE(painter, every_cell, Change::EVERY_CELL);
BENCHMARK_CAPTURE(ncurses, every_cell, Change::EVERY_CELL);
BENCHMARK_CAPTURE(painter, a_tenth, Change::A_TENTH);
BENCHMARK_CAPTURE(ncurses, a_tenth, Change::A_TENTH);
BENCHMARK_CAPTURE(painter, nothing, Change::NOTHING);
BENCHMARK_CAPTURE(ncurses, nothing, Change::NOTHING);

BENCHMARK_MAIN();

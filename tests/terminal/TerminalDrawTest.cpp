// labels: terminal
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <orvik/access/AnnounceManager.h>
#include <orvik/core/Config.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/display/Shape.h>

#include "support/LogFile.h"
#include "support/VirtualTerminal.h"

namespace {

// Larger than the grid on purpose, so that margins exist to be checked: (100 - 80) / 2 = 10
// columns on each side and (30 - 24) / 2 = 3 rows above and below. The rows 27 to 29 below the
// grid are where announcements appear.
const int COLUMNS = 100;
const int ROWS = 30;
/// Where the 80 x 24 grid lies, centred in the 100 x 30 terminal.
const int LEFT = 10;
const int TOP = 3;

/// Writes each failure to a descriptor of its own: while the terminal is open, standard output
/// is the pseudo-terminal and standard error goes nowhere.
class FailurePrinter : public ::testing::EmptyTestEventListener {
 public:
  // The descriptor is borrowed, not owned, and has to stay open for as long as the printer is
  // registered.
  explicit FailurePrinter(int new_out) : out(new_out) {}

  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (result.failed())
      dprintf(out, "%s:%d: Failure\n%s\n", result.file_name(), result.line_number(), result.message());
  }

 private:
  int out;
};

/// The display manager started in the terminal, with this process's standard input and output
/// on a pseudo-terminal whose other side a thread reads into an emulated terminal.
class TerminalDrawTest : public ::testing::Test {
 protected:
  // The order matters: the real descriptors are saved before the pseudo-terminal replaces them,
  // the reader runs before anything is drawn, and the environment and configuration are set before
  // the display manager starts.
  void SetUp() override {
    struct winsize size {};
    size.ws_col = COLUMNS;
    size.ws_row = ROWS;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    // Duplicates keep the original input and output reachable after `dup2` has overwritten
    // descriptors 0 and 1; `TearDown` puts them back from here.
    saved_in = dup(STDIN_FILENO);
    saved_out = dup(STDOUT_FILENO);
    failures = new FailurePrinter(saved_out);
    ::testing::UnitTest::GetInstance()->listeners().Append(failures);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    // The other side has to be read all the time. A pseudo-terminal buffers only a limited amount,
    // and once it is full the game's writes would block with nobody left to empty it.
    reader = std::thread([this] {
      char bytes[4096];
      while (!stopping) {
        ssize_t got = ::read(master, bytes, sizeof bytes);
        if (got <= 0)
          return;
        // Locked only after the read has returned. Holding the mutex during a blocking read would
        // stop `present()` from collecting what has already arrived.
        std::lock_guard<std::mutex> lock(mutex);
        received.append(bytes, static_cast<std::size_t>(got));
      }
    });
    setenv("ORVIK_DISPLAY", "terminal", 1);
    // With true colour the emulated terminal reports exact components, so the tests can compare
    // "255,255,0" rather than a palette index.
    setenv("COLORTERM", "truecolor", 1);
    setenv("LANG", "C.UTF-8", 1);
    ov::LogManager::getInstance().startUp();
    ov::LogManager::getInstance().setFlush(true);
    // Cells of 10 x 20 pixels.
    ov::Config::getInstance().loadConfig(
        "window_horizontal_pixels:800,window_vertical_pixels:480,window_horizontal_chars:80,"
        "window_vertical_chars:24,font_scale:2,");
    ASSERT_EQ(display.startUp(), 0);
  }

  // Undoes `SetUp` with the display first, while standard output is still the pseudo-terminal, so
  // that what it writes on shutting down goes there and not to the real output.
  void TearDown() override {
    display.shutDown();
    ov::LogManager::getInstance().shutDown();
    dup2(saved_in, STDIN_FILENO);
    dup2(saved_out, STDOUT_FILENO);
    // `Release` hands ownership back from the listener list, hence the delete. It comes before
    // `saved_out` is closed because the printer writes to that descriptor.
    delete ::testing::UnitTest::GetInstance()->listeners().Release(failures);
    ::close(saved_in);
    ::close(saved_out);
    // The reader may be blocked in `read`, where it cannot see the flag. Standard input and output
    // no longer refer to the slave by now, so closing `slave` as well makes that read return and
    // lets `join` finish. The master stays open until then because the thread is using it.
    stopping = true;
    ::close(slave);
    reader.join();
    ::close(master);
    unsetenv("ORVIK_DISPLAY");
  }

  /// Presents the frame and gives the emulated terminal everything written so far.
  void present() {
    display.presentFrame();
    // Time for the reader thread to fetch what was just written; nothing signals that the last
    // byte has come through.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::lock_guard<std::mutex> lock(mutex);
    // The emulator keeps its screen between calls, so it gets only the new bytes, and `received`
    // is emptied so that none is interpreted twice.
    terminal.write(received);
    received.clear();
  }

  /// The grid's cell as the emulated terminal shows it.
  std::string cell(int column, int row) const { return terminal.cell(LEFT + column, TOP + row); }

  // Builds the text that the emulator gives for a cell: the character's code in decimal, then
  // foreground and background. 'E' in (1,2,3) on (4,5,6) is "69 1,2,3/4,5,6".
  static std::string shown(char32_t character, const char* foreground, const char* background) {
    return std::to_string(static_cast<unsigned long>(character)) + " " + foreground + "/" + background;
  }

  ov::DisplayManager& display = ov::DisplayManager::getInstance();
  ovtest::LogFile log;
  ovtest::VirtualTerminal terminal{COLUMNS, ROWS};

 private:
  int master = -1;
  int slave = -1;
  int saved_in = -1;
  int saved_out = -1;
  FailurePrinter* failures = nullptr;
  std::thread reader;
  // Atomic because the reader tests it without holding the mutex, which guards `received` alone.
  std::atomic<bool> stopping{false};
  std::mutex mutex;
  std::string received;
};

TEST_F(TerminalDrawTest, CharactersTakeTheCellWhoseCentreTheyCoverInTheWindow) {
  struct Case {
    float x;
    float y;
    int column;
    int row;
  };
  // A position exactly halfway belongs to the lower cell: 7.5 gives 7 and 9.51 gives 10. By the
  // same rule -0.5 gives column -1, outside the grid. Its 79 and 23 are not a position but a mark
  // that nothing may be drawn.
  const Case cases[] = {
      {5, 2, 5, 2}, {7.5f, 4.5f, 7, 4}, {9.51f, 6.49f, 10, 6}, {12.49f, 8.6f, 12, 9}, {-0.5f, 0, 79, 23},
  };
  char letter = 'A';
  for (const Case& c : cases)
    EXPECT_EQ(display.drawChar(ov::Vector(c.x, c.y), letter++, ov::YELLOW), 0);
  EXPECT_EQ(display.drawText(ov::Vector(40, 10), "End Turn", ov::JUSTIFY_CENTER, ov::Rgb{1, 2, 3},
                             ov::Rgb{4, 5, 6}),
            0);
  present();
  // Both loops count the letters up from 'A' in the same order, which is what ties each case to
  // its letter.
  letter = 'A';
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, letter) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    if (c.column == 79)
      EXPECT_EQ(cell(-1, 0), shown(' ', "default", "0,0,0")) << "left of the grid: not drawn";
    else
      EXPECT_EQ(cell(c.column, c.row), shown(letter, "255,255,0", "0,0,0"));
    letter++;
  }
  // Eight characters centred on column 40 start at 40 - 8 / 2 = 36 and end at 43, so column 44
  // must still be blank.
  EXPECT_EQ(cell(36, 10), shown('E', "1,2,3", "4,5,6"));
  EXPECT_EQ(cell(43, 10), shown('n', "1,2,3", "4,5,6"));
  EXPECT_EQ(cell(44, 10), shown(' ', "255,255,255", "0,0,0"));
}

TEST_F(TerminalDrawTest, ShapesFillTheCellsTheyCoverAndTheWindowIsNoneWithOneLine) {
  ov::Shape circle;
  circle.setColor(ov::Rgb{200, 0, 100});
  circle.setSize(60);
  circle.draw(ov::Vector(20, 10));
  ov::Shape dot;
  dot.setColor(ov::Rgb{0, 90, 0});
  dot.setSize(2);
  dot.draw(ov::Vector(60.2f, 5.2f));
  EXPECT_EQ(display.getWindow(), nullptr);
  // Asked for twice so that the count at the end can show that the warning is logged once and not
  // per call.
  EXPECT_EQ(display.getWindow(), nullptr);
  present();
  int filled = 0;
  // The limits start beyond the opposite edges, so the first filled cell sets all four of them.
  int left = 80;
  int right = -1;
  int top = 24;
  int bottom = -1;
  for (int row = 0; row < 24; row++)
    for (int column = 0; column < 80; column++)
      if (cell(column, row) == shown(' ', "255,255,255", "200,0,100")) {
        filled++;
        left = std::min(left, column);
        right = std::max(right, column);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
      }
  // A decagon of radius 60 pixels whose middle lies at pixel (230, 230), as the window draws
  // it: about 53 cells of 10 x 20 pixels, 12 across and 6 down, around cell (23, 11).
  EXPECT_GE(filled, 40);
  // The decagon's area is 5 x 60 x 60 x sin 36°, about 10580 pixels, and a cell has 200, which
  // makes 53. The bounds leave room for cells at the rim that are only partly covered.
  EXPECT_LE(filled, 60);
  EXPECT_LE(right - left + 1, 13);
  EXPECT_LE(bottom - top + 1, 7);
  EXPECT_EQ(cell(23, 11), shown(' ', "255,255,255", "200,0,100"));
  // This cell begins at pixel 300, past the shape's rightmost reach of 230 + 60 = 290.
  EXPECT_EQ(cell(23 + 7, 11), shown(' ', "255,255,255", "0,0,0"));
  EXPECT_EQ(cell(60, 5), shown(' ', "255,255,255", "0,90,0")) << "a shape smaller than a cell fills its cell";
  EXPECT_EQ(
      log.count("DisplayManager::getWindow(): Warning! The terminal has no window; what draws on one is "
                "skipped."),
      1);
}

TEST_F(TerminalDrawTest, AShakeMovesWholeCellsOrNothing) {
  // A fixed seed makes `std::rand` give the same sequence in every run.
  std::srand(7);
  ASSERT_EQ(display.startShake(40, 40, 50), 0);
  for (int frame = 0; frame < 8; frame++) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    present();
    // Read after one frame is presented and before the letter is drawn, so it is the offset in
    // force for that drawing.
    sf::Vector2i offset = display.getShakeOffset();
    display.drawChar(ov::Vector(40, 12), 'S', ov::WHITE);
    present();
    // The same rounding as for positions, with halves going to the lower cell. At 10 pixels a
    // column, an offset of 5 moves nothing, 6 moves one column right and -5 one column left; rows
    // need more than 10 of their 20 pixels to move down.
    int column = 40 + static_cast<int>(std::ceil(offset.x / 10.0 - 0.5));
    int row = 12 + static_cast<int>(std::ceil(offset.y / 20.0 - 0.5));
    EXPECT_EQ(cell(column, row), shown('S', "255,255,255", "0,0,0")) << offset.x << ", " << offset.y;
  }
}

/// The terminal's row as text, without the spaces at its end.
std::string rowText(const ovtest::VirtualTerminal& terminal, int row) {
  std::string text;
  // A cell's text begins with the character's code, and `stoul` stops at the space after it. The
  // cast to `char` suffices for the ASCII text used here.
  for (int column = 0; column < COLUMNS; column++)
    text += static_cast<char>(std::stoul(terminal.cell(column, row)));
  // For a blank row the search gives `npos`, and adding 1 wraps it to 0, which yields an empty
  // string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST_F(TerminalDrawTest, AnAnnouncementFillsTheRowsBelowTheGridBrokenAfterWordsEndingOnTheLastRow) {
  // The path names no socket, so announcing does not depend on a speech service running on the
  // machine.
  setenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/speech.sock", 1);
  std::string words;
  for (int i = 0; words.size() < 500; i++)
    words += (words.empty() ? "" : " ") + std::string(i % 3 ? "word" : "longer-word") + std::to_string(i);
  // The rows below the grid, 27 to 29, as they show what was said.
  auto rowsSaying = [&](const std::string& said) {
    EXPECT_EQ(ov::announce(said), 0);
    present();
    return std::vector<std::string>{rowText(terminal, 27), rowText(terminal, 28), rowText(terminal, 29)};
  };
  auto joined = [](const std::string& first, const std::string& second) { return first + " " + second; };

  EXPECT_EQ(rowsSaying("End Turn"), (std::vector<std::string>{"", "", "End Turn"}));

  // Cut at the last space up to position 150: too long for one row of 100 columns, short enough
  // for two, and with no word split.
  const std::string two_rows = words.substr(0, words.rfind(' ', 150));
  std::vector<std::string> rows = rowsSaying(two_rows);
  EXPECT_EQ(rows[0], "");
  EXPECT_LE(rows[1].size(), 100u);
  EXPECT_GT(rows[1].size(), 90u) << "as many words as the row holds";
  EXPECT_EQ(joined(rows[1], rows[2]), two_rows) << "broken between two words";

  rows = rowsSaying(words);
  ASSERT_GE(rows[2].size(), 3u);
  EXPECT_EQ(rows[2].substr(rows[2].size() - 3), "...") << "the rest cut, and marked so";
  // The three dots are no part of the words, so they are taken off before the rows are compared
  // with the beginning of the original text.
  const std::string shown = joined(joined(rows[0], rows[1]), rows[2].substr(0, rows[2].size() - 3));
  EXPECT_EQ(words.rfind(shown, 0), 0u) << "its beginning is kept: " << shown;
  EXPECT_GT(shown.size(), 250u);
  EXPECT_EQ(rowsSaying("Victory"), (std::vector<std::string>{"", "", "Victory"})) << "the longer one cleared";
  // Line breaks and tabs count as spaces, so this text stays on one row.
  EXPECT_EQ(rowsSaying("Two\nlines,\ttabbed"), (std::vector<std::string>{"", "", "Two lines, tabbed"}));
  unsetenv("SPEECHD_ADDRESS");
}

}  // namespace

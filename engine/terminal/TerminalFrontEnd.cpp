/*
 * Takes over the terminal behind standard input and output, paints cell frames in it and turns its
 * bytes into SFML events. open() saves the modes, goes raw, installs signal handlers and only then
 * writes to the screen; close() undoes this, and a handler restores screen and modes if a signal
 * ends the program first. A handler has no object to ask, so its flags and modes sit at file
 * scope, for one open front end at a time. Frames go from show() to the painter, input from
 * readInput() through TerminalInput to pollEvent(). A resize just sets a flag that show() and
 * pollEvent() act on.
 */
#include <orvik/terminal/TerminalFrontEnd.h>

#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <orvik/access/AnnounceManager.h>
#include <orvik/access/KeyboardFocus.h>
#include <orvik/core/LogManager.h>
#include <orvik/core/Utf8.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/platform/Platform.h>
#include <orvik/terminal/TerminalColor.h>
#include <orvik/terminal/TerminalInput.h>
#include <orvik/terminal/TerminalPainter.h>

namespace ov {

namespace {

/// Alternate screen, hidden cursor, mouse presses, releases and motion in SGR form.
const char ENTER[] = "\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1003h\x1b[?1006h";
/// Mouse off, colours reset, cursor shown, main screen.
const char LEAVE[] = "\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?1049l";
/// Asks for the kitty keyboard protocol's disambiguated keys, their releases and repeats, and
/// every key as an escape code; and gives the terminal's former flags back.
const char KITTY_ON[] = "\x1b[>11u";
const char KITTY_OFF[] = "\x1b[<u";

/// What a signal handler needs to put the terminal back: only these, read there.
volatile std::sig_atomic_t terminal_taken = 0;
volatile std::sig_atomic_t kitty_on = 0;
// A copy of the object's `found`, made in open() before the handlers are installed, since a
// handler cannot reach the object.
struct termios found_modes {};

/// The signals that end the program without the game loop's say: crashes and aborts, and a
/// stop signal nobody catches.
const int ENDING_SIGNALS[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE,  SIGILL, SIGQUIT,
                              SIGTRAP, SIGSYS,  SIGINT, SIGTERM, SIGHUP};
// An entry is put back only where `handled` is true at the same index.
struct sigaction former_actions[std::size(ENDING_SIGNALS)];
bool handled[std::size(ENDING_SIGNALS)] = {};
struct sigaction former_resize {};
bool resize_handled = false;
volatile std::sig_atomic_t resized = 0;

// write(2) may take fewer bytes than given, so this goes on with the rest and retries after an
// interrupting signal. On another error the rest is dropped without a report. It runs inside
// signal handlers too, so it must neither allocate nor log.
void writeAll(const char* bytes, std::size_t count) {
  while (count > 0) {
    ssize_t put = ::write(STDOUT_FILENO, bytes, count);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      return;
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
}

/// Async-signal-safe: write(2) and tcsetattr only.
void restoreTerminal() {
  if (!terminal_taken)
    return;
  // Cleared first, so that a signal arriving during the restoring, or a close() after it, does not
  // restore a second time.
  terminal_taken = 0;
  // The kitty flags go back before LEAVE, as the protocol keeps separate flags for the main and
  // the alternate screen, and they were set on the alternate one.
  if (kitty_on)
    writeAll(KITTY_OFF, sizeof KITTY_OFF - 1);
  writeAll(LEAVE, sizeof LEAVE - 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &found_modes);
}

extern "C" void restoreAndEnd(int signal_number) {
  restoreTerminal();
  raise(signal_number);  // the default action, restored by SA_RESETHAND
}

extern "C" void noteResize(int) { resized = 1; }

void handleEndingSignals() {
  for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); i++) {
    // A signal that already has a handler, or is ignored (as SIGHUP is under nohup), keeps its
    // action; only those at their default are taken.
    if (sigaction(ENDING_SIGNALS[i], nullptr, &former_actions[i]) != 0 ||
        former_actions[i].sa_handler != SIG_DFL)
      continue;
    struct sigaction ending {};
    ending.sa_handler = restoreAndEnd;
    // SA_NODEFER leaves the signal unblocked inside its own handler, so the raise() there ends the
    // program at once, before the handler returns to the code that crashed.
    ending.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&ending.sa_mask);
    handled[i] = sigaction(ENDING_SIGNALS[i], &ending, nullptr) == 0;
  }
  struct sigaction noting {};
  noting.sa_handler = noteResize;
  // SA_RESTART lets system calls that a resize interrupts go on, where they can, instead of
  // failing with EINTR.
  noting.sa_flags = SA_RESTART;
  sigemptyset(&noting.sa_mask);
  resized = 0;
  resize_handled = sigaction(SIGWINCH, &noting, &former_resize) == 0;
}

void releaseEndingSignals() {
  for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); i++)
    if (handled[i] && sigaction(ENDING_SIGNALS[i], &former_actions[i], nullptr) == 0)
      handled[i] = false;
  if (resize_handled && sigaction(SIGWINCH, &former_resize, nullptr) == 0)
    resize_handled = false;
}

/// Whether the locale of the environment encodes characters in UTF-8; the program's own
/// locale is left as it was.
bool utf8Locale() {
  // Copied into a string because the next setlocale() may overwrite the buffer it points to.
  // nl_langinfo() reads the current locale, which is why the program's own is switched for a
  // moment.
  std::string former = std::setlocale(LC_CTYPE, nullptr);
  bool utf8 = std::setlocale(LC_CTYPE, "") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, former.c_str());
  return utf8;
}

const char* colorModeName(ColorMode mode) {
  switch (mode) {
    case ColorMode::TRUE_COLOR:
      return "24-bit";
    case ColorMode::COLORS_256:
      return "256";
    default:
      return "16";
  }
}

/// The announcement's letters, on the margin.
const Rgb ANNOUNCEMENT_COLOR{220, 220, 220};
/// The most letters of an announcement kept, unless the terminal holds more: only its
/// beginning can show, and it is broken into lines again at every frame.
const size_t KEPT_ANNOUNCEMENT = 4096;

/// `text` in lines of at most `width` characters, broken after words where it can be.
std::vector<std::u32string> wrapWords(const std::u32string& text, size_t width) {
  // A space exactly at start + width still ends a full line. "the door opens" at width 8 breaks at
  // the space at index 8, giving "the door" and "opens". A word longer than the width is cut at
  // the width. The width must be at least 1, or `start` would not move on.
  std::vector<std::u32string> lines;
  size_t start = text.find_first_not_of(U' ');
  while (start != std::u32string::npos) {
    size_t end = text.size() - start <= width ? text.size() : text.rfind(U' ', start + width);
    if (end == std::u32string::npos || end <= start)
      end = start + width;
    size_t last = text.find_last_not_of(U' ', end - 1);
    lines.push_back(text.substr(start, last + 1 - start));
    start = text.find_first_not_of(U' ', end);
  }
  return lines;
}

/// The lines cut to `count`, the last ending with "..." where the text goes on.
void keepLines(std::vector<std::u32string>& lines, size_t count, size_t width) {
  if (lines.size() <= count || count == 0)
    return;
  lines.resize(count);
  std::u32string& last = lines.back();
  // With width 20 the last kept line is cut to 17 characters, so that it fills at most 20 with its
  // dots.
  last = last.substr(0, std::min(last.size(), width > 3 ? width - 3 : 0)) + U"...";
}

// The clock for both feed() and poll() of TerminalInput, which subtracts one time from the other.
long long nowMilliseconds() { return platform::nowMicroseconds() / 1000; }

// Of use only before open() sends standard error to /dev/null; after that the printed line would
// be lost.
void reportNoTerminal(const char* reason) {
  LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog("TerminalFrontEnd::open(): Error! %s", reason);
  std::fprintf(stderr, "%s\n", reason);
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(float new_cell_width, float new_cell_height, Rgb new_margin)
    : cell_width(new_cell_width), cell_height(new_cell_height), margin(new_margin) {}

TerminalFrontEnd::~TerminalFrontEnd() { close(); }

int TerminalFrontEnd::open(int columns, int rows) {
  // A second open() keeps the running grid and ignores the new size.
  if (is_open)
    return 0;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    reportNoTerminal("Standard input and output must be a terminal to play in it.");
    return -1;
  }
  if (tcgetattr(STDIN_FILENO, &found) != 0) {
    reportNoTerminal(
        (std::string("Cannot read the terminal's modes: ") + std::strerror(errno) + ".").c_str());
    return -1;
  }
  // Without ISIG Ctrl-C arrives as a byte, which pollEvent() turns into SIGINT; without ICRNL
  // Enter arrives as a carriage return; without IXON Ctrl-S and Ctrl-Q arrive as keys. VMIN and
  // VTIME of 0 make read() return at once when nothing was typed, so the game loop never blocks on
  // input.
  struct termios raw = found;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  found_modes = found;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
    reportNoTerminal(
        (std::string("Cannot put the terminal in raw mode: ") + std::strerror(errno) + ".").c_str());
    return -1;
  }
  // An empty grid of the right size, so that the repaint at the end of open() can centre and paint
  // before the first show().
  shown = CellFrame(columns, rows, margin);
  input = std::make_unique<TerminalInput>();
  const char* term = platform::environment("TERM");
  ColorMode mode = colorModeFor(term, platform::environment("COLORTERM"));
  painter = std::make_unique<TerminalPainter>(mode, utf8Locale());
  kitty_on = 0;
  answers_logged = false;
  closed = false;
  platform::catchHangUp();
  handleEndingSignals();
  // Set after the handlers are in place and before the first byte goes out, so that a signal from
  // here on finds everything needed to restore the terminal.
  terminal_taken = 1;
  is_open = true;
  write(std::string(ENTER) + TerminalPainter::QUERIES);
  // Text still buffered for standard error goes out before the descriptor is redirected.
  std::fflush(stderr);
  saved_stderr = dup(STDERR_FILENO);
  int nowhere = ::open("/dev/null", O_WRONLY);
  if (nowhere >= 0) {
    dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
  }
  announcement.clear();
  // The listener captures `this`, so close(), which the destructor calls too, has to remove it
  // before the object goes.
  AnnounceManager::getInstance().setListener(
      [this](const std::string& text, AnnounceMode mode) { heard(text, mode == AnnounceMode::INTERRUPT); });
  repaintAfterResize();
  LogManager::getInstance().writeLog("TerminalFrontEnd::open(): A terminal of %d x %d cells, %s colours.",
                                     terminal_columns, terminal_rows, colorModeName(mode));
  return 0;
}

void TerminalFrontEnd::close() {
  if (!is_open)
    return;
  is_open = false;
  AnnounceManager::getInstance().setListener(nullptr);
  restoreTerminal();
  releaseEndingSignals();
  // Done after the main screen is back, so that later messages land there.
  if (saved_stderr >= 0) {
    dup2(saved_stderr, STDERR_FILENO);
    ::close(saved_stderr);
    saved_stderr = -1;
  }
}

void TerminalFrontEnd::show(const CellFrame& frame) {
  if (!is_open)
    return;
  // Taken before painting, so that an answer about synchronized output already counts for this
  // frame.
  takeAnswers();
  // Kept as a copy, because a resize noticed in pollEvent() paints it again without a new frame.
  shown = frame;
  if (resized)
    repaintAfterResize();
  else
    paintShown();
}

void TerminalFrontEnd::repaintAfterResize() {
  // Cleared before the size is asked for, so that a resize arriving in between sets it again and
  // is not lost.
  resized = 0;
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    terminal_columns = size.ws_col;
    terminal_rows = size.ws_row;
  } else {
    terminal_columns = shown.getWidth();
    terminal_rows = shown.getHeight();
  }
  // A terminal of 100 columns with a grid of 80 gives left = 10. Where the terminal is too small
  // these turn negative, and paintShown() then paints its message at 0, 0 instead.
  left = (terminal_columns - shown.getWidth()) / 2;
  top = (terminal_rows - shown.getHeight()) / 2;
  painter->invalidate(margin);
  paintShown();
}

void TerminalFrontEnd::paintShown() {
  // The next announcement starts a new text; the present one stays on screen until then.
  announced_this_frame = false;
  if (terminal_columns >= shown.getWidth() && terminal_rows >= shown.getHeight()) {
    restCursor();
    // With 40 rows and a grid of 24, top is 8 and rows 32 to 39 are free. With no free row the
    // grid is painted alone.
    if (announcement.empty() || top + shown.getHeight() >= terminal_rows)
      write(painter->paint(shown, left, top));
    else
      write(painter->paint(withAnnouncement(), 0, 0));
    return;
  }
  painter->setRestingCursor(-1, -1);
  CellFrame message(terminal_columns, terminal_rows, margin);
  char text[160];
  std::snprintf(text, sizeof text, "This game needs a terminal of %d x %d; this one is %d x %d.",
                shown.getWidth(), shown.getHeight(), terminal_columns, terminal_rows);
  for (int i = 0; text[i] && i < terminal_columns; i++)
    message.put(i, terminal_rows / 2, ScreenCell{static_cast<char32_t>(text[i]), Rgb{255, 255, 255}, margin});
  write(painter->paint(message, 0, 0));
}

CellFrame TerminalFrontEnd::withAnnouncement() const {
  CellFrame screen(terminal_columns, terminal_rows, margin);
  for (int y = 0; y < shown.getHeight(); y++)
    for (int x = 0; x < shown.getWidth(); x++)
      screen.put(left + x, top + y, shown.at(x, y));
  const size_t width = static_cast<size_t>(terminal_columns);
  std::vector<std::u32string> lines = wrapWords(announcement, width);
  keepLines(lines, static_cast<size_t>(terminal_rows - top - shown.getHeight()), width);
  // Counted up from the bottom: two lines on 40 rows take rows 38 and 39.
  int row = terminal_rows - static_cast<int>(lines.size());
  for (const std::u32string& line : lines) {
    for (size_t x = 0; x < line.size(); x++)
      screen.put(static_cast<int>(x), row, ScreenCell{line[x], ANNOUNCEMENT_COLOR, margin});
    row++;
  }
  return screen;
}

void TerminalFrontEnd::restCursor() {
  Vector cell;
  int column = -1;
  int row = -1;
  if (KeyboardFocus::getInstance().getFocusedCell(cell)) {
    column = DisplayManager::nearestCell(cell.getX());
    row = DisplayManager::nearestCell(cell.getY());
  }
  if (column < 0 || row < 0 || column >= shown.getWidth() || row >= shown.getHeight())
    painter->setRestingCursor(-1, -1);
  else
    painter->setRestingCursor(left + column, top + row);
}

void TerminalFrontEnd::heard(const std::string& text, bool interrupt) {
  std::u32string line = decodeUtf8(text);
  std::replace_if(
      line.begin(), line.end(), [](char32_t c) { return c == U'\n' || c == U'\t' || c == U'\r'; }, U' ');
  // "Play" and then "Quit" within one frame become "Play  Quit"; an interrupting announcement
  // replaces what came before it.
  if (announced_this_frame && !interrupt)
    announcement += U"  " + line;
  else
    announcement = line;
  announcement.resize(
      std::min(announcement.size(), std::max(KEPT_ANNOUNCEMENT, static_cast<size_t>(terminal_columns) *
                                                                    static_cast<size_t>(terminal_rows))));
  announced_this_frame = true;
}

bool TerminalFrontEnd::pollEvent(sf::Event& event) {
  if (!is_open)
    return false;
  if (resized)
    repaintAfterResize();
  readInput();
  takeAnswers();
  if (closed) {
    event.type = sf::Event::Closed;
    return true;
  }
  if (!input->poll(event, nowMilliseconds()))
    return false;
  switch (event.type) {
    case sf::Event::KeyPressed:
      // The event is still returned afterwards if the program handles SIGINT and lives on.
      if (event.key.control && event.key.code == sf::Keyboard::C)
        raise(SIGINT);
      break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased: {
      sf::Vector2i centre = cellCentre(event.mouseButton.x, event.mouseButton.y);
      event.mouseButton.x = centre.x;
      event.mouseButton.y = centre.y;
      break;
    }
    case sf::Event::MouseMoved: {
      sf::Vector2i centre = cellCentre(event.mouseMove.x, event.mouseMove.y);
      event.mouseMove.x = centre.x;
      event.mouseMove.y = centre.y;
      break;
    }
    default:
      break;
  }
  return true;
}

bool TerminalFrontEnd::isClosed() const { return closed; }

void TerminalFrontEnd::readInput() {
  char bytes[4096];
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (got > 0) {
      input->feed(bytes, static_cast<std::size_t>(got), nowMilliseconds());
      continue;
    }
    if (got < 0 && errno == EINTR)
      continue;
    // EAGAIN means no input yet. Another error counts as the terminal's end and is logged once, as
    // `closed` is then set.
    if (got < 0 && errno != EAGAIN && !closed) {
      closed = true;
      LogManager::getInstance().writeLog("TerminalFrontEnd::pollEvent(): The terminal is gone (%s).",
                                         std::strerror(errno));
    }
    return;
  }
}

void TerminalFrontEnd::takeAnswers() {
  std::optional<bool> synchronized = input->synchronizedOutput();
  std::optional<bool> kitty = input->kittyKeyboard();
  // Waits until both answers are known. A terminal that ignores a query still settles it, as
  // TerminalInput turns a missing answer into false at the device attributes reply.
  if (answers_logged || !synchronized || !kitty)
    return;
  answers_logged = true;
  LogManager::getInstance().writeLog("TerminalFrontEnd: synchronized output %s, kitty keyboard protocol %s.",
                                     *synchronized ? "on" : "off", *kitty ? "on" : "off");
  painter->setSynchronized(*synchronized);
  if (!*kitty)
    return;
  // From here on TerminalInput expects releases as reports of their own and no longer adds one to
  // each press report.
  input->setKittyKeyboard(true);
  write(KITTY_ON);
  kitty_on = 1;
}

sf::Vector2i TerminalFrontEnd::cellCentre(int column, int row) const {
  // With left = 10 and cells 16 wide, column 12 gives (2 + 0.5) * 16 = 40. Cells left of or above
  // the grid give negative positions.
  return sf::Vector2i(static_cast<int>((static_cast<float>(column - left) + 0.5f) * cell_width),
                      static_cast<int>((static_cast<float>(row - top) + 0.5f) * cell_height));
}

void TerminalFrontEnd::write(const std::string& bytes) { writeAll(bytes.data(), bytes.size()); }

}  // namespace ov

#ifndef OV_TERMINAL_FRONT_END_H
#define OV_TERMINAL_FRONT_END_H

#include <termios.h>

#include <memory>
#include <string>

#include <orvik/display/FrontEnd.h>
#include <orvik/display/Rgb.h>

namespace ov {

class TerminalInput;
class TerminalPainter;

/// Shows the frames in the text terminal the program was started from, and turns the
/// terminal's keys and mouse into the window's events.
///
/// While open, the terminal is in raw mode on its alternate screen with the cursor hidden and
/// mouse reporting on; standard error goes nowhere, so that nothing but the frames reaches the
/// screen. Whatever ends the program (closing, a stop signal, an abort or a crash signal), the
/// terminal is put back as it was found. The grid is centred; a terminal too small for it shows
/// one line with the size needed instead. Ctrl-C is SIGINT, as in a cooked terminal.
///
/// For screen readers, the cursor rests, shown, on the first letter of the button that has the
/// keyboard focus, and the rows below the grid, ending on the terminal's last row, show the
/// latest announcement (those made in the same frame, one after the other).
class TerminalFrontEnd : public FrontEnd {
 public:
  /// A front end whose grid cells are `cell_width` x `cell_height` configured pixels, around
  /// which the terminal shows `margin`.
  TerminalFrontEnd(float cell_width, float cell_height, Rgb margin);
  ~TerminalFrontEnd() override;

  /// -1 with a log line and a message on standard error, changing nothing, when standard
  /// input or output is no terminal or the terminal refuses raw mode.
  int open(int columns, int rows) override;
  void close() override;
  void show(const CellFrame& frame) override;
  /// Mouse events lie at the centre of their cell, in configured pixels.
  bool pollEvent(sf::Event& event) override;
  /// True once the terminal is gone (its input ends in an error).
  bool isClosed() const override;

 private:
  void readInput();
  void takeAnswers();
  /// Paints the kept frame, or the message for a terminal too small for it, and writes it.
  void paintShown();
  /// The grid in the terminal's place, with the announcement in the rows below it: broken
  /// after words, ending on the last row.
  CellFrame withAnnouncement() const;
  /// Where the cursor rests: on the focused button's first letter, or hidden.
  void restCursor();
  void heard(const std::string& text, bool interrupt);
  void repaintAfterResize();
  sf::Vector2i cellCentre(int column, int row) const;
  void write(const std::string& bytes);

  float cell_width;
  float cell_height;
  Rgb margin;
  bool is_open = false;
  bool closed = false;
  /// Whether the terminal's answers to the queries have been taken (and logged).
  bool answers_logged = false;
  int terminal_columns = 0;
  int terminal_rows = 0;
  int left = 0;
  int top = 0;
  struct termios found {};
  int saved_stderr = -1;
  CellFrame shown;
  /// The latest announcement, and whether it was made since the last frame shown.
  std::u32string announcement;
  bool announced_this_frame = false;
  std::unique_ptr<TerminalInput> input;
  std::unique_ptr<TerminalPainter> painter;
};

}  // namespace ov

#endif

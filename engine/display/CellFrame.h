#ifndef OV_CELL_FRAME_H
#define OV_CELL_FRAME_H

#include <vector>

#include <orvik/display/Rgb.h>
#include <orvik/display/ScreenCell.h>

namespace ov {

/// A frame as a grid of cells, row after row: what the display manager fills while the game
/// draws, and what the terminal and the web page show.
class CellFrame {
 public:
  /// A frame of no cells.
  CellFrame() = default;
  /// A frame of `width` x `height` blank cells on `background`; a negative size counts as 0.
  CellFrame(int width, int height, Rgb background);

  int getWidth() const;
  int getHeight() const;

  /// Whether column x, row y lies in the frame.
  bool contains(int x, int y) const;

  /// The cell at column x, row y, which must lie in the frame.
  ///@{
  const ScreenCell& at(int x, int y) const;
  ScreenCell& at(int x, int y);
  ///@}

  /// Sets the cell at column x, row y; a cell outside the frame is left out.
  void put(int x, int y, const ScreenCell& cell);

  /// Makes every cell a blank on `background`.
  void clear(Rgb background);

  /// Every cell, row after row.
  const std::vector<ScreenCell>& getCells() const;

  bool operator==(const CellFrame& other) const;
  bool operator!=(const CellFrame& other) const;

 private:
  int width = 0;
  int height = 0;
  std::vector<ScreenCell> cells;
};

}  // namespace ov

#endif

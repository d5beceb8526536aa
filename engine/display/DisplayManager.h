#ifndef OV_DISPLAY_MANAGER_H
#define OV_DISPLAY_MANAGER_H

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <orvik/core/Manager.h>
#include <orvik/display/CellFrame.h>
#include <orvik/display/Color.h>
#include <orvik/display/Fitting.h>
#include <orvik/display/Justification.h>
#include <orvik/display/Rgb.h>
#include <orvik/world/Vector.h>

namespace ov {

struct CellEdges;
class FontCoverage;
class FrameCache;
class FrontEnd;
class WindowWatch;

const int MAX_SHAKE_SCALE = 10000;

/// Draws characters and strings at world positions in the program's one window, divided into a
/// grid of character cells, which the window front end (engine/window/) opens, watches and
/// closes; or, with the terminal chosen, in the terminal's grid of cells. The rest of the engine thinks in cells;
/// only this manager knows pixels. In headless mode it opens no window and every drawing
/// operation fails quietly.
///
/// By default characters are batched: their background cells and glyphs are collected in
/// drawing order and reach the window together, in one draw call, when the batch is flushed.
/// The per-character path, one rectangle and one text drawn per character, gives the same
/// pixels and stays available as the reference.
///
/// A frame made only of batched characters is kept as a picture, so that the next frame costs
/// what changed: when it changes a small part of it, only that part is drawn again and the
/// picture is copied to the window; when it repeats the picture the window shown already
/// holds, nothing is presented at all, unless the window was exposed, resized or moved since. A frame that
/// draws in the window itself (through `getWindow()`, a shape, or the per-character path) is drawn there in
/// full.
///
/// The window may have another size than the configured one: resized by the player, full
/// screen, or opened smaller because the screen is. Everything is still drawn in configured
/// pixels; the window's view scales them to the largest picture that fits, centred between
/// bars of the background colour (see `Fitting`), and glyphs are rendered at the size they
/// appear, so that text stays sharp.
///
/// With the terminal chosen (`Config::getTerminalDisplay`), or the web page
/// (`Config::getWebDisplay`, which shows the same cell frame in browsers), no window is opened: every character
/// drawn fills a cell of a `CellFrame`, at its position rounded to the nearest whole cell (a half
/// rounds down, to the left and up: the cell whose centre the character covers in the window),
/// and presenting hands the frame to the terminal front end.
/// A shake moves whole cells, by the shake's offset rounded to whole cells, or nothing.
class DisplayManager : public Manager {
 public:
  /// The one display manager, created on first use.
  static DisplayManager& getInstance();
  ~DisplayManager() override;

  /// The whole cell whose centre a character at `position` covers in the window, which spans
  /// position to position + 1: the nearest whole cell, a half going down. A click at the centre
  /// of that cell is a click on that character in the window too.
  static int nearestCell(float position);

  /// Copies the window and grid sizes from the configuration; unless headless, opens the
  /// window and loads the font, or opens the terminal. 0 on success or when already started,
  /// else -1.
  int startUp() override;

  /// Closes the window and frees the drawing objects; the font stays loaded.
  void shutDown() override;

  /// Draws one character at a world position over a background cell: in an engine colour,
  /// or in the given red, green and blue components. -1 before start-up (logged), in
  /// headless mode and without an open window (not logged).
  ///@{
  int drawChar(Vector world_pos, char ch, Color color);
  int drawChar(Vector world_pos, char ch, unsigned char r, unsigned char g, unsigned char b);
  ///@}

  /// Draws one character given by its code point: in an engine colour or any colour on the
  /// window's background, or in any colour on a background of its own. A code point that is
  /// no character, or that the font has no glyph for, is drawn as U+FFFD (logged once per
  /// code point). Results as for the forms above.
  ///@{
  int drawChar(Vector world_pos, char32_t code_point, Color color);
  int drawChar(Vector world_pos, char32_t code_point, Rgb foreground);
  int drawChar(Vector world_pos, char32_t code_point, Rgb foreground, Rgb background);
  ///@}

  /// Draws a UTF-8 string one character per cell, left to right, placed by `just`: each
  /// malformed sequence (see `decodeUtf8`) as one U+FFFD. In an engine colour, in any
  /// colour, or in any colour on a background of its own. A failing character does not stop
  /// the others; 0 also for an empty string.
  ///@{
  int drawText(Vector world_pos, std::string str, Justification just, Color color);
  int drawText(Vector world_pos, std::string str, Justification just, Rgb foreground);
  int drawText(Vector world_pos, std::string str, Justification just, Rgb foreground, Rgb background);
  ///@}

  /// Shows everything drawn since the previous call and moves the shake on by one frame; the
  /// next frame starts on a clear window. Without a window only the shake moves on (-1).
  int presentFrame();

  /// Draws the characters batched since the previous flush into the window, which makes the
  /// frame one drawn in the window. Whatever draws to the window straight, not through this
  /// manager, flushes first to keep the order.
  void flush();

  /// Chooses batching (true, the default) or the per-character path; switching flushes.
  ///@{
  void setBatching(bool new_batching);
  bool getBatching() const;
  ///@}

  /// Chooses keeping the picture of frames made only of batched characters (true, the
  /// default) or drawing every frame in full, the reference.
  ///@{
  void setCaching(bool new_caching);
  bool getCaching() const;
  ///@}

  /// Shakes the glyphs (not their background cells) of the next `duration` frames by an
  /// offset of scale + 1 - 2k pixels per axis, k random in 0..scale; a shake replaces any
  /// running one, and a duration of 0 stops it. Scales outside 0..MAX_SHAKE_SCALE pixels
  /// and negative durations are refused with -1 and a log line.
  int startShake(int scale_x, int scale_y, int duration);

  /// The pixel offset that shakes the glyphs of the current frame.
  sf::Vector2i getShakeOffset() const;

  /// The grid size in cells, as configured; known in headless mode too.
  ///@{
  int getHorizontalChars() const;
  int getVerticalChars() const;
  ///@}

  /// The window size in pixels, as configured.
  ///@{
  int getHorizontalPixels() const;
  int getVerticalPixels() const;
  ///@}

  /// Where a pixel of the window, as the window reports the pointer, lies in configured
  /// pixels, through the fitting of the window's present size: outside the configured size in
  /// the bars. Unchanged without a window.
  Vector windowToPixels(int x, int y) const;

  /// True once the window this manager opened has been closed (by the player, through the
  /// input manager, or by the game), or destroyed by another program, which presenting a frame
  /// finds out; false before start-up, in headless mode and after shut-down, where there is
  /// no window to close.
  bool isWindowClosed() const;

  /// Logs the X errors of the window since the last look, and closes the window when another
  /// program has destroyed it, so that nothing draws on it any more; true when it has just
  /// done so. Presenting a frame looks every time, and so does the input manager, which then
  /// ends the game as a close request does.
  bool watchWindow();

  /// Null before start-up, in headless mode and after shut-down. The batch is flushed first,
  /// so that drawing on the window or reading it back sees every character drawn so far, and
  /// the frame is drawn in the window, not from the kept picture: ask for the window in every
  /// frame that draws on it or reads it.
  sf::RenderWindow* getWindow();

  /// Fills the cells whose centres a shape placed in configured pixels covers (at least the cell
  /// of its centre) with its fill colour: how the terminal draws the shapes that the window
  /// draws in pixels. -1 without the terminal.
  int fillCells(const sf::Shape& figure);

  /// The chosen front end (the window's or the terminal's) while open, else null. Only the
  /// window gives `getInputWindow()`.
  FrontEnd* getFrontEnd() const;

  /// The same window for its events, focus, pointer and settings. It cannot draw, so asking
  /// for it leaves the frame's picture alone. Null when `getWindow()` is.
  sf::Window* getInputWindow() const;

 private:
  DisplayManager();
  int openWindow();
  int openTerminal();
  /// Whether the frame goes to the terminal: cells, not pixels.
  bool inTerminal() const;
  /// Puts a character in the terminal's frame at the nearest whole cell, shaken by whole cells.
  void putCell(Vector view, char32_t code_point, sf::Color foreground, std::optional<sf::Color> own_background);
  int prepareDrawing();
  void prepareFrameCache();
  /// Renders the printable characters' glyphs at the window's size, so that the first frames
  /// that show them do not pay for it.
  void prepareGlyphs();
  /// Draws a character every way a frame can be drawn, in the window and through the frame
  /// cache, without presenting it, so that the renderer has made itself ready for each before
  /// the game loop times its first frame.
  void prepareRenderer();
  /// Fits the picture to the window's size when that has changed since the last fit.
  void fitWindow();
  sf::Vector2u configuredSize() const;
  /// False before start-up (logged) and, quietly, without a window.
  bool canDraw() const;
  void advanceShake();
  /// A frame of several screens' worth of characters (a closing screen drawn over the title
  /// and the battle) leaves buffers that large; they are given back after it, so that a long
  /// game does not keep the largest frame it ever drew. Room for a screen of characters, or for
  /// the vertices of the frame just presented where it held more, is kept.
  void releaseSpareMemory(std::size_t frame_vertices);
  /// Draws the glyph of a character of the `char` forms, or of a code point, over a background
  /// cell: the window's background where none is given, else one of its own.
  template <typename Character>
  int drawCell(Vector world_pos, Character ch, sf::Color foreground, std::optional<sf::Color> own_background);
  /// Calls `draw_cell(position, code_point)` for each character of a UTF-8 string placed by
  /// `just` at a world position.
  template <typename DrawCell>
  void forEachCell(Vector world_pos, const std::string& str, Justification just, DrawCell draw_cell);
  struct Glyph;
  /// A character at a view position in cells, whose glyph's anchor is at `pixels`: one rectangle
  /// and one text, or the batch's quads.
  ///@{
  void drawCharNow(Vector view, Vector pixels, const Glyph& glyph, sf::Color foreground,
                   std::optional<sf::Color> own_background);
  void batchChar(Vector view, Vector pixels, const Glyph& glyph, sf::Color foreground,
                 std::optional<sf::Color> own_background);
  ///@}
  /// The background a character paints on exactly its cell: its own, or the window's under a
  /// cell graphic. None for a glyph of the font on the window's background, whose background
  /// cell lies a tenth of a cell left of the glyph's anchor and a fifth of a cell below it
  /// (`shiftedBackgroundCorner`), as it always has.
  std::optional<sf::Color> cellBackground(const Glyph& glyph, std::optional<sf::Color> own_background) const;
  /// The cell of a view position, where a cell graphic and a background painted on its cell lie.
  CellEdges cellEdges(Vector view) const;
  sf::Vector2f shiftedBackgroundCorner(Vector pixels) const;
  void appendCellBackground(std::vector<sf::Vertex>& quads, Vector view, sf::Color background) const;
  /// The quads of a cell graphic, shaken with the glyphs.
  void appendGraphic(std::vector<sf::Vertex>& quads, Vector view, char32_t code_point, sf::Color foreground) const;
  /// The window, cleared the first time a frame uses it.
  sf::RenderWindow& frameWindow();
  const sf::Texture& glyphPage() const;

  /// A glyph's two triangles relative to the character's anchor, placed as a one-character
  /// text places them. A character that the text leaves blank has two triangles without area
  /// at the anchor, which draw nothing: every character of the font adds as many vertices to
  /// the batch, so that the same character of two frames sits at the same place in both batches.
  using GlyphQuad = std::array<sf::Vertex, 6>;
  /// What a character is drawn as: the code point whose glyph shows, and that glyph's quad; or,
  /// for a cell graphic, the quads of its geometry, made where it is drawn.
  struct Glyph {
    char32_t shown = 0;
    GlyphQuad quad{};
    bool graphic = false;
  };
  /// The `char` forms draw a byte as the default locale converts it, glyph or no glyph; a
  /// code point is drawn as ASCII is by them, and beyond ASCII as U+FFFD where the font has
  /// no glyph.
  ///@{
  const Glyph& glyphOf(char ch);
  const Glyph& glyphOf(char32_t code_point);
  ///@}
  char32_t replacementFor(char32_t code_point);
  Glyph makeGlyph(char32_t shown) const;

  sf::Font font;
  /// The window front end's window while the window is chosen, else null; owned there.
  sf::RenderWindow* window = nullptr;
  int window_horizontal_pixels = 0;
  int window_vertical_pixels = 0;
  int window_horizontal_chars = 0;
  int window_vertical_chars = 0;
  sf::RectangleShape rectangle;
  sf::Color window_background_color;
  sf::Text text;
  int shake_duration = 0;
  int shake_scale_x = 0;
  int shake_scale_y = 0;
  int shake_offset_x = 0;
  int shake_offset_y = 0;
  bool batching = true;
  bool caching = true;
  Fitting fitting;
  /// The window size the fitting, the glyphs and the frame cache were made for.
  sf::Vector2u fitted_window_size;
  /// Null in headless mode and when no texture could be made for it; kept out of sight of
  /// the installed header, which only names it.
  std::unique_ptr<FrameCache> frame_cache;
  /// The window front end's watch of the window: X errors, its destruction and changes to what
  /// it shows. Null without a window; owned there.
  WindowWatch* window_watch = nullptr;
  /// Whether the frame has used the window: cleared it, or drawn or handed it out.
  bool window_used = false;
  /// Whether the window shows the frame cache's picture as the last presentation left it.
  bool window_shows_picture = false;
  /// The chosen front end, the window or the terminal; null in headless mode.
  std::unique_ptr<FrontEnd> front_end;
  /// The frame the terminal shows next.
  CellFrame cell_frame;
  bool no_window_logged = false;
  /// Triangles of the characters drawn since the last flush, in drawing order.
  std::vector<sf::Vertex> batch;
  /// The triangles of one character of the per-character path that are not its rectangle or
  /// its text.
  std::vector<sf::Vertex> single;
  std::array<Glyph, 256> char_glyphs;
  std::array<bool, 256> char_glyph_known{};
  std::unordered_map<char32_t, Glyph> code_point_glyphs;
  /// Which code points the font has glyphs for; null in headless mode.
  std::unique_ptr<FontCoverage> coverage;
  /// The code points already logged as drawn by their replacement.
  std::unordered_set<char32_t> replaced_logged;
};

/// The size of one cell in pixels, from the configured window and grid sizes.
float cellWidth();
float cellHeight();

/// Between positions in cells and in pixels; no rounding.
Vector spacesToPixels(Vector spaces);
Vector pixelsToSpaces(Vector pixels);

}  // namespace ov

#endif

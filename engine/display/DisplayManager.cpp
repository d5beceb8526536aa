/*
 * Turns characters at world positions into quads for a window, or into a grid of cells for a
 * terminal or web front end. In a window, characters are gathered in one batch or drawn at once;
 * presenting a frame sends the batch through the frame cache or straight to the window, or skips
 * the drawing when the picture repeats. Switching the batching or handing out the window flushes
 * the batch first, which keeps the drawing order. A changed window size rebuilds the fitting, the
 * glyphs and the cache together, since they depend on one another.
 */
#include <orvik/display/DisplayManager.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <new>

#include <SFML/Graphics/Glyph.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Text.hpp>

#include <orvik/core/Config.h>
#include <orvik/core/LogManager.h>
#include <orvik/core/Utf8.h>
#include <orvik/display/CellGraphics.h>
#include <orvik/display/FontCoverage.h>
#include <orvik/display/FrameCache.h>
#include <orvik/display/Quads.h>
#include <orvik/platform/Platform.h>
#include <orvik/terminal/TerminalFrontEnd.h>
#include <orvik/web/WebFrontEnd.h>
#include <orvik/window/WindowFrontEnd.h>
#include <orvik/window/WindowWatch.h>
#include <orvik/world/Geometry.h>

namespace ov {

namespace {

/// The middle of the 2 x 2 white square that every page of a font keeps in its top-left
/// corner: texturing a cell from it leaves the cell's own colour.
const sf::Vector2f WHITE_TEXEL(1, 1);

/// How far a text's glyph quad reaches beyond the glyph's bounds, in pixels and texels.
const float GLYPH_PADDING = 1;

/// What one character adds to the batch: its cell's two triangles and its glyph's.
const std::size_t GLYPH_AND_CELL_VERTICES = 2 * QUAD_VERTICES;

/// The font scale times the smaller cell dimension, in whole pixels of a window whose pixels
/// are `scale` times the configured ones.
unsigned characterSize(float scale) {
  // The cast drops the fraction, so 15.9 becomes 15. A product that is not positive gives 0,
  // because converting a negative float to an unsigned number is undefined.
  float size = Config::getInstance().getFontScale() * std::min(cellWidth(), cellHeight()) * scale;
  return size > 0 ? static_cast<unsigned>(size) : 0;
}

/// Drawn for a code point the font has no glyph for when it has none for U+FFFD either.
const char32_t LAST_RESORT = '?';

/// How the default locale converts a byte of the `char` forms; every byte beyond ASCII
/// becomes a code point no font has.
sf::Uint32 charCode(char ch) { return sf::String(ch, std::locale())[0]; }

/// What the terminal shows for a character of the `char` forms, or for a code point.
///@{
char32_t shownCodePoint(char ch) { return charCode(ch); }
char32_t shownCodePoint(char32_t code_point) {
  return isScalarValue(code_point) ? code_point : REPLACEMENT_CHARACTER;
}
///@}

Rgb toRgb(sf::Color color) { return Rgb{color.r, color.g, color.b}; }

/// Whether a point lies inside a convex polygon, or on its edge.
bool insideConvex(const sf::Shape& figure, sf::Vector2f point) {
  // The figure's points are in its own coordinates, so each one is moved by the transform before
  // it is compared with the point.
  const sf::Transform& transform = figure.getTransform();
  std::size_t count = figure.getPointCount();
  bool left = false;
  bool right = false;
  for (std::size_t i = 0; i < count; i++) {
    sf::Vector2f a = transform.transformPoint(figure.getPoint(i));
    sf::Vector2f b = transform.transformPoint(figure.getPoint((i + 1) % count));
    // The sign tells on which side of the edge from a to b the point lies; a point with edges on
    // both sides is outside, whichever way round the corners run. For the square (0,0), (10,0),
    // (10,10), (0,10), the point (15,5) gives 50 for the first edge and -50 for the second, so it
    // is outside. A zero sets neither flag, which makes the edge itself count as inside.
    float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
    left = left || cross > 0;
    right = right || cross < 0;
  }
  return !(left && right);
}

}  // namespace

DisplayManager::DisplayManager() { setType("DisplayManager"); }

DisplayManager::~DisplayManager() = default;

int DisplayManager::nearestCell(float position) { return static_cast<int>(std::ceil(position - 0.5f)); }

DisplayManager& DisplayManager::getInstance() {
  static DisplayManager display_manager;
  return display_manager;
}

int DisplayManager::startUp() {
  LogManager& log_manager = LogManager::getInstance();
  if (isStarted()) {
    log_manager.writeLog("DisplayManager::startUp(): Already started.");
    return 0;
  }
  const Config& config = Config::getInstance();
  // These are copied before anything is opened, because cellWidth() and cellHeight() compute from
  // them and both ways of opening use them.
  window_horizontal_pixels = config.getWindowHorizontalPixels();
  window_vertical_pixels = config.getWindowVerticalPixels();
  window_horizontal_chars = config.getWindowHorizontalChars();
  window_vertical_chars = config.getWindowVerticalChars();
  // A headless start succeeds without a front end, so canDraw() answers false later. Otherwise the
  // terminal and web displays share openTerminal(), and prepareDrawing() runs only after
  // openWindow() has succeeded, as it needs the window's size.
  if (config.getHeadless())
    log_manager.writeLog(LogLevel::MILESTONE,
                         "DisplayManager::startUp(): not doing graphics since in headless mode.");
  else if (config.getTerminalDisplay() || config.getWebDisplay() ? openTerminal() != 0
                                                                 : openWindow() != 0 || prepareDrawing() != 0)
    return -1;
  Manager::startUp();
  log_manager.writeLog(LogLevel::DETAIL, "DisplayManager::startUp(): successfully started.");
  return 0;
}

int DisplayManager::openWindow() {
  auto window_front_end = std::make_unique<WindowFrontEnd>();
  if (window_front_end->open(window_horizontal_chars, window_vertical_chars) != 0)
    return -1;
  // Both pointers are borrowed from the front end. Moving the unique_ptr does not move the object,
  // so they stay good until shutDown(), which drops them before it destroys the front end.
  window = window_front_end->getWindow();
  window_watch = window_front_end->getWatch();
  front_end = std::move(window_front_end);
  return 0;
}

int DisplayManager::openTerminal() {
  // Needed before the front end is made: the terminal takes it as an argument, the grid is created
  // with it, and putCell() uses it for cells without a background of their own.
  window_background_color = colorToSFML(static_cast<Color>(Config::getInstance().getWindowBackgroundColor()));
  Rgb background = toRgb(window_background_color);
  bool web = Config::getInstance().getWebDisplay();
  if (web)
    front_end = std::make_unique<WebFrontEnd>();
  else
    front_end = std::make_unique<TerminalFrontEnd>(cellWidth(), cellHeight(), background);
  if (front_end->open(window_horizontal_chars, window_vertical_chars) != 0) {
    front_end.reset();
    LogManager::getInstance().writeLog(web ? "DisplayManager::startUp(): Unable to serve the web page!"
                                           : "DisplayManager::startUp(): Unable to open the terminal!");
    return -1;
  }
  cell_frame = CellFrame(window_horizontal_chars, window_vertical_chars, background);
  // Lets getWindow() log its warning once more after a new start.
  no_window_logged = false;
  return 0;
}

int DisplayManager::prepareDrawing() {
  LogManager& log_manager = LogManager::getInstance();
  const Config& config = Config::getInstance();
  std::string not_regular;
  bool regular = platform::isRegularFile(config.getFontFile(), not_regular);
  if (!regular)
    log_manager.writeLog("DisplayManager::startUp(): Error! Cannot open font file '%s' (%s).",
                         config.getFontFile().c_str(), not_regular.c_str());
  // The short-circuit keeps the font loader away from a path that is not a regular file; in that
  // case both messages are logged.
  if (!regular || !font.loadFromFile(config.getFontFile())) {
    log_manager.writeLog("DisplayManager::startUp(): Unable to load font from file '%s'.",
                         config.getFontFile().c_str());
    return -1;
  }
  rectangle.setSize(sf::Vector2f(cellWidth(), cellHeight()));
  text.setFont(font);
  text.setStyle(sf::Text::Bold);
  window_background_color = colorToSFML(static_cast<Color>(config.getWindowBackgroundColor()));
  rectangle.setFillColor(window_background_color);
  // Failing to read the font's coverage is only a warning, and start-up goes on. replacementFor()
  // asks this object before it draws a character beyond ASCII from the font.
  coverage = std::make_unique<FontCoverage>();
  if (!coverage->open(config.getFontFile()))
    log_manager.writeLog(
        "DisplayManager::startUp(): Warning! Cannot read the characters of font '%s'; "
        "every character beyond ASCII is drawn as '?'.",
        config.getFontFile().c_str());
  // A zero size differs from the open window's, so fitWindow() does its full work here instead of
  // returning early.
  fitted_window_size = sf::Vector2u();
  fitWindow();
  prepareRenderer();
  return 0;
}

// Sends one throw-away 'M' along both ways a batch can take, straight to the window and through
// the frame cache, so that their first use does not fall into the first real frame. Afterwards the
// cache is made anew, the batch emptied and the window cleared, and nothing of it is presented. It
// draws on the window directly and not through frameWindow(), so window_used stays as it was.
void DisplayManager::prepareRenderer() {
  batchChar(Vector(0, 0), Vector(0, 0), glyphOf('M'), sf::Color::White, std::nullopt);
  window->draw(batch.data(), batch.size(), sf::Triangles, sf::RenderStates(&glyphPage()));
  if (frame_cache) {
    frame_cache->show(batch, glyphPage(), *window);
    prepareFrameCache();  // a picture that holds nothing yet
  }
  batch.clear();
  window->clear(window_background_color);
}

sf::Vector2u DisplayManager::configuredSize() const {
  return sf::Vector2u(static_cast<unsigned>(window_horizontal_pixels),
                      static_cast<unsigned>(window_vertical_pixels));
}

// Runs before each drawing in a window and returns at once while the size is unchanged. After a
// change, the order matters: flush with the old view and glyph page, then the new fitting, then
// the glyphs and the cache that are made from it.
void DisplayManager::fitWindow() {
  if (!window || window->getSize() == fitted_window_size)
    return;
  fitted_window_size = window->getSize();
  flush();  // what is drawn so far belongs to the old fitting
  fitting = Fitting(configuredSize(), fitted_window_size, Config::getInstance().getWholeScaling());
  window->setView(fitting.getView());
  sf::Vector2f scale = fitting.getScale();
  // The batch has to be empty by now, since its texture coordinates belong to the page of the old
  // character size and glyphPage() goes by the size set here. Glyphs are rendered in window pixels
  // and scaled back by the inverse: at a scale of 2, a size of 24 is drawn at 0.5, which is 12
  // configured pixels, and the view makes 24 window pixels of them again. The smaller scale is
  // taken so that the glyph fits in both directions.
  text.setCharacterSize(characterSize(std::min(scale.x, scale.y)));
  text.setScale(1 / scale.x, 1 / scale.y);
  // The stored quads hold positions and texture coordinates for the old size and scale, so both
  // tables are forgotten and filled again.
  char_glyph_known.fill(false);
  code_point_glyphs.clear();
  prepareGlyphs();
  prepareFrameCache();
  // The new cache holds no picture, so the next frame must not be skipped as a repeat.
  window_shows_picture = false;
}

// Makes the 95 printable ASCII glyphs ahead of their use, so that the font renders them now and
// not in the middle of a frame.
void DisplayManager::prepareGlyphs() {
  for (int ch = ' '; ch <= '~'; ch++)
    glyphOf(static_cast<char>(ch));
}

void DisplayManager::prepareFrameCache() {
  // Running out of memory gives null here instead of an exception, and is handled like a failed
  // create(): the pointer ends up null, and presentFrame() then draws each frame in full.
  frame_cache.reset(new (std::nothrow) FrameCache);
  if (frame_cache && frame_cache->create(configuredSize(), fitting.getPictureSize(), window_background_color))
    return;
  frame_cache.reset();
  LogManager::getInstance().writeLog(
      "DisplayManager::startUp(): Warning! No texture to keep frames in; every frame is drawn in full.");
}

// The cache is released while the window still exists, and the borrowed pointers are dropped
// before the front end they came from is destroyed. Whatever is left in the batch is discarded
// undrawn.
void DisplayManager::shutDown() {
  frame_cache.reset();
  window_used = false;
  window_shows_picture = false;
  fitted_window_size = sf::Vector2u();
  window = nullptr;
  window_watch = nullptr;
  if (front_end) {
    front_end->close();
    front_end.reset();
  }
  batch.clear();
  Manager::shutDown();
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "DisplayManager::shutDown(): successfully stopped.");
}

bool DisplayManager::canDraw() const {
  if (!isStarted()) {
    LogManager::getInstance().writeLog("%s not started!", getType().c_str());
    return false;
  }
  // A window can be closed while the manager is still started, so it is asked itself. Without a
  // window, having a front end is enough; a headless run has neither and gives false.
  return window ? window->isOpen() : front_end != nullptr;
}

bool DisplayManager::inTerminal() const { return front_end && !window; }

int DisplayManager::drawChar(Vector world_pos, char ch, Color color) {
  if (Config::getInstance().getHeadless())
    return -1;
  // White is set beforehand because colorToRGB() stores nothing for CUSTOM or an unsupported
  // value; such a character is drawn in white.
  unsigned char r = 255, g = 255, b = 255;
  colorToRGB(color, r, g, b);
  return drawChar(world_pos, ch, r, g, b);
}

int DisplayManager::drawChar(Vector world_pos, char ch, unsigned char r, unsigned char g, unsigned char b) {
  return drawCell(world_pos, ch, sf::Color(r, g, b), std::nullopt);
}

int DisplayManager::drawChar(Vector world_pos, char32_t code_point, Color color) {
  if (Config::getInstance().getHeadless())
    return -1;
  return drawChar(world_pos, code_point, Rgb(color));
}

int DisplayManager::drawChar(Vector world_pos, char32_t code_point, Rgb foreground) {
  return drawCell(world_pos, code_point, foreground.toSFML(), std::nullopt);
}

int DisplayManager::drawChar(Vector world_pos, char32_t code_point, Rgb foreground, Rgb background) {
  return drawCell(world_pos, code_point, foreground.toSFML(), background.toSFML());
}

// The common end of the drawChar() forms. A terminal gets one cell in the grid; a window gets
// quads, in the batch or drawn at once. An absent own_background means that the window's
// background colour is used.
template <typename Character>
int DisplayManager::drawCell(Vector world_pos, Character ch, sf::Color foreground,
                             std::optional<sf::Color> own_background) {
  if (!canDraw())
    return -1;
  if (inTerminal()) {
    putCell(worldToView(world_pos), shownCodePoint(ch), foreground, own_background);
    return 0;
  }
  // Has to come before glyphOf(): a new window size empties the glyph tables, so a reference taken
  // earlier could point to a glyph that is gone.
  fitWindow();
  Vector view = worldToView(world_pos);
  Vector pixels = spacesToPixels(view);
  const Glyph& glyph = glyphOf(ch);
  if (batching)
    batchChar(view, pixels, glyph, foreground, own_background);
  else
    drawCharNow(view, pixels, glyph, foreground, own_background);
  return 0;
}

void DisplayManager::putCell(Vector view, char32_t code_point, sf::Color foreground,
                             std::optional<sf::Color> own_background) {
  // The shake is in pixels, so it is turned into cells before rounding. With cells 8 pixels wide,
  // an offset of 5 moves column 10 to 10.625 and so to 11, while an offset of 4 gives 10.5, which
  // rounds down to 10. The whole cell moves here, background included.
  int column = nearestCell(view.getX() + static_cast<float>(shake_offset_x) / cellWidth());
  int row = nearestCell(view.getY() + static_cast<float>(shake_offset_y) / cellHeight());
  cell_frame.put(column, row,
                 ScreenCell{code_point, toRgb(foreground), toRgb(own_background.value_or(window_background_color))});
}

// Draws a convex figure in the grid by filling the cells whose centres it covers. It returns -1
// when there is no terminal or web display, so that the caller can draw the figure on the window
// instead.
int DisplayManager::fillCells(const sf::Shape& figure) {
  if (!inTerminal())
    return -1;
  sf::FloatRect bounds = figure.getGlobalBounds();
  // The bounds only narrow the search. With cells 8 pixels wide, a figure from 10 to 22 spans
  // columns 1 to 2, whose centres at 12 and 20 are then tested.
  int first_column = static_cast<int>(std::floor(bounds.left / cellWidth()));
  int last_column = static_cast<int>(std::floor((bounds.left + bounds.width) / cellWidth()));
  int first_row = static_cast<int>(std::floor(bounds.top / cellHeight()));
  int last_row = static_cast<int>(std::floor((bounds.top + bounds.height) / cellHeight()));
  ScreenCell filled{U' ', Rgb{255, 255, 255}, toRgb(figure.getFillColor())};
  bool any = false;
  for (int row = first_row; row <= last_row; row++)
    for (int column = first_column; column <= last_column; column++) {
      sf::Vector2f centre((static_cast<float>(column) + 0.5f) * cellWidth(),
                          (static_cast<float>(row) + 0.5f) * cellHeight());
      if (!insideConvex(figure, centre))
        continue;
      cell_frame.put(column, row, filled);
      any = true;
    }
  // A small or thin figure may miss the centre of each cell it touches. The cell in the middle of
  // its bounds is filled then, so that the figure does not vanish.
  if (!any)
    cell_frame.put(static_cast<int>(std::floor((bounds.left + bounds.width / 2) / cellWidth())),
                   static_cast<int>(std::floor((bounds.top + bounds.height / 2) / cellHeight())), filled);
  return 0;
}

FrontEnd* DisplayManager::getFrontEnd() const { return front_end.get(); }

// Draws one cell without the batch: first the background, then the lines of a graphic or the
// font's glyph on top of it. The member `single` is a scratch list that has to be empty on entry,
// and it is cleared again as soon as it is drawn.
void DisplayManager::drawCharNow(Vector view, Vector pixels, const Glyph& glyph, sf::Color foreground,
                                 std::optional<sf::Color> own_background) {
  sf::RenderWindow& target = frameWindow();
  if (std::optional<sf::Color> background = cellBackground(glyph, own_background)) {
    appendCellBackground(single, view, *background);
  } else {
    rectangle.setPosition(shiftedBackgroundCorner(pixels));
    rectangle.setFillColor(window_background_color);
    target.draw(rectangle);
  }
  if (glyph.graphic)
    appendGraphic(single, view, glyph.shown, foreground);
  if (!single.empty()) {
    // The background and a graphic's lines go out in one call; their order in the list puts the
    // lines on top.
    target.draw(single.data(), single.size(), sf::Triangles, sf::RenderStates(&glyphPage()));
    single.clear();
  }
  if (glyph.graphic)
    return;
  text.setString(sf::String(static_cast<sf::Uint32>(glyph.shown)));
  text.setPosition(pixels.getX() + static_cast<float>(shake_offset_x),
                   pixels.getY() + static_cast<float>(shake_offset_y));
  text.setFillColor(foreground);
  target.draw(text);
}

// Appends the same picture as drawCharNow(), but as triangles in one list. Backgrounds take their
// texture from the white texel of the glyph page, so one texture serves the whole batch and one
// draw call is enough. Later triangles cover earlier ones, which is why the background is appended
// first.
void DisplayManager::batchChar(Vector view, Vector pixels, const Glyph& glyph, sf::Color foreground,
                               std::optional<sf::Color> own_background) {
  if (std::optional<sf::Color> background = cellBackground(glyph, own_background)) {
    appendCellBackground(batch, view, *background);
  } else {
    sf::Vector2f corner = shiftedBackgroundCorner(pixels);
    auto cell = quadCorners(corner, corner + rectangle.getSize(), window_background_color, WHITE_TEXEL,
                            WHITE_TEXEL);
    batch.insert(batch.end(), cell.begin(), cell.end());
  }
  if (glyph.graphic) {
    appendGraphic(batch, view, glyph.shown, foreground);
    return;
  }
  sf::Vector2f anchor(pixels.getX() + static_cast<float>(shake_offset_x),
                      pixels.getY() + static_cast<float>(shake_offset_y));
  // The stored quad is relative to the text's origin and white; the anchor moves it into place,
  // and the foreground replaces its colour.
  for (const sf::Vertex& corner : glyph.quad)
    batch.emplace_back(anchor + corner.position, foreground, corner.texCoords);
}

// Chooses between the two places a background can have. With a value, the exact cell is filled;
// without one, the rectangle at shiftedBackgroundCorner(). A graphic always gets a value, because
// its lines run to the cell's edges and need the background to end there too.
std::optional<sf::Color> DisplayManager::cellBackground(const Glyph& glyph,
                                                        std::optional<sf::Color> own_background) const {
  if (own_background || !glyph.graphic)
    return own_background;
  return window_background_color;
}

// The right edge is (x + 1) * width and not left + width. Column 4's right edge and column 5's
// left edge are then both 5 * width, with no rounding difference that could open a gap between
// them.
CellEdges DisplayManager::cellEdges(Vector view) const {
  float width = cellWidth();
  float height = cellHeight();
  return CellEdges{view.getX() * width, view.getY() * height, (view.getX() + 1) * width,
                   (view.getY() + 1) * height};
}

// A tenth of a cell to the left and a fifth down: for a cell of 10 x 20 pixels at (100, 40), the
// corner is (99, 44).
sf::Vector2f DisplayManager::shiftedBackgroundCorner(Vector pixels) const {
  return sf::Vector2f(pixels.getX() - cellWidth() / 10, pixels.getY() + cellHeight() / 5);
}

// Leaves the shake out: in a window the background stays in its cell while the character on it
// moves.
void DisplayManager::appendCellBackground(Quads& quads, Vector view, sf::Color background) const {
  CellEdges cell = cellEdges(view);
  auto corners = quadCorners({cell.left, cell.top}, {cell.right, cell.bottom}, background, WHITE_TEXEL,
                             WHITE_TEXEL);
  quads.insert(quads.end(), corners.begin(), corners.end());
}

void DisplayManager::appendGraphic(Quads& quads, Vector view, char32_t code_point, sf::Color foreground) const {
  CellEdges cell = cellEdges(view);
  auto shake_x = static_cast<float>(shake_offset_x);
  auto shake_y = static_cast<float>(shake_offset_y);
  cell = CellEdges{cell.left + shake_x, cell.top + shake_y, cell.right + shake_x, cell.bottom + shake_y};
  sf::Vector2f scale = fitting.getScale();
  // One window pixel is 1 / scale configured pixels, so 0.5 at a scale of 2; line thickness is
  // measured in it.
  appendCellGraphic(quads, code_point, cell, sf::Vector2f(1 / scale.x, 1 / scale.y), foreground, WHITE_TEXEL);
}

// Makes a byte's glyph on first use and keeps it until fitWindow() forgets it.
const DisplayManager::Glyph& DisplayManager::glyphOf(char ch) {
  // A plain char may be signed; without this step the byte 0xE9 could index the table at -23.
  auto byte = static_cast<unsigned char>(ch);
  if (!char_glyph_known[byte]) {
    char_glyphs[byte] = makeGlyph(charCode(ch));
    char_glyph_known[byte] = true;
  }
  return char_glyphs[byte];
}

const DisplayManager::Glyph& DisplayManager::glyphOf(char32_t code_point) {
  // ASCII shares the byte table, so a character given in either form has one glyph and skips the
  // coverage check.
  if (code_point < 0x80)
    return glyphOf(static_cast<char>(code_point));
  auto found = code_point_glyphs.find(code_point);
  if (found != code_point_glyphs.end())
    return found->second;
  // Graphics need no glyph in the font, so they are neither replaced nor logged as missing. The
  // glyph is stored under the code point asked for, not the one shown, so the choice is made once
  // until the table is emptied.
  char32_t shown = isCellGraphic(code_point) ? code_point : replacementFor(code_point);
  return code_point_glyphs.emplace(code_point, makeGlyph(shown)).first->second;
}

// Tries the code point itself, then U+FFFD, then '?'. A surrogate or a number beyond Unicode is no
// scalar value and goes straight to the replacements.
char32_t DisplayManager::replacementFor(char32_t code_point) {
  if (isScalarValue(code_point) && coverage && coverage->covers(code_point))
    return code_point;
  char32_t replacement =
      coverage && coverage->covers(REPLACEMENT_CHARACTER) ? REPLACEMENT_CHARACTER : LAST_RESORT;
  // insert() reports whether the code point is new to the set. fitWindow() does not empty the set,
  // so making the glyphs again after a resize does not repeat the warning.
  if (replaced_logged.insert(code_point).second)
    LogManager::getInstance().writeLog(
        "DisplayManager::drawChar(): Warning! No glyph for U+%04X in the font; drawing U+%04X instead.",
        static_cast<unsigned>(code_point), static_cast<unsigned>(replacement));
  return replacement;
}

DisplayManager::Glyph DisplayManager::makeGlyph(char32_t shown) const {
  Glyph made;
  made.shown = shown;
  made.graphic = isCellGraphic(shown);
  // Blanks and graphics return before the font is asked; their quad keeps its default and shows
  // nothing.
  if (made.graphic || shown == ' ' || shown == '\t' || shown == '\n' || shown == '\r')
    return made;
  unsigned size = text.getCharacterSize();
  // The last argument asks for the bold form, matching the style set on `text`, so that batched
  // and directly drawn characters look alike.
  const sf::Glyph& glyph = font.getGlyph(shown, size, true);
  float baseline = static_cast<float>(size);
  // The glyph is rendered in window pixels, which the view makes of configured ones.
  sf::Vector2f scale = fitting.getScale();
  // Bounds are measured from the baseline, which lies one character size below the text's origin.
  // At size 16 and scale 1, a glyph with top -12 and height 12 reaches from 16 - 12 - 1 = 3 down
  // to 16 - 12 + 12 + 1 = 17.
  sf::Vector2f top_left((glyph.bounds.left - GLYPH_PADDING) / scale.x,
                        (baseline + (glyph.bounds.top - GLYPH_PADDING)) / scale.y);
  sf::Vector2f bottom_right((glyph.bounds.left + glyph.bounds.width + GLYPH_PADDING) / scale.x,
                            (baseline + (glyph.bounds.top + glyph.bounds.height + GLYPH_PADDING)) / scale.y);
  sf::IntRect texels = glyph.textureRect;
  // The texture area grows by the same padding as the quad, so one texel still falls on one window
  // pixel.
  sf::Vector2f tex_top_left(static_cast<float>(texels.left) - GLYPH_PADDING,
                            static_cast<float>(texels.top) - GLYPH_PADDING);
  sf::Vector2f tex_bottom_right(static_cast<float>(texels.left + texels.width) + GLYPH_PADDING,
                                static_cast<float>(texels.top + texels.height) + GLYPH_PADDING);
  made.quad = quadCorners(top_left, bottom_right, sf::Color::White, tex_top_left, tex_bottom_right);
  return made;
}

// Draws the batch so far and empties it. Without an open window the batch is dropped, so it cannot
// pile up. Drawing goes through frameWindow(), which marks the window as used, so a frame flushed
// midway is no longer cached.
void DisplayManager::flush() {
  if (!window || !window->isOpen())
    batch.clear();
  if (batch.empty())
    return;
  frameWindow().draw(batch.data(), batch.size(), sf::Triangles, sf::RenderStates(&glyphPage()));
  batch.clear();
}

// The font keeps a separate texture for each character size, so this one fits only glyphs made at
// the size `text` has now.
const sf::Texture& DisplayManager::glyphPage() const { return font.getTexture(text.getCharacterSize()); }

// Clears the window at the first drawing of a frame and not at its end, so a frame that is skipped
// as a repeat leaves the picture alone. presentFrame() resets the flag.
sf::RenderWindow& DisplayManager::frameWindow() {
  if (!window_used)
    window->clear(window_background_color);
  window_used = true;
  return *window;
}

void DisplayManager::setBatching(bool new_batching) {
  // What is batched was drawn earlier, so it has to reach the window before anything drawn at
  // once.
  flush();
  batching = new_batching;
}

bool DisplayManager::getBatching() const { return batching; }

void DisplayManager::setCaching(bool new_caching) { caching = new_caching; }

bool DisplayManager::getCaching() const { return caching; }

int DisplayManager::drawText(Vector world_pos, std::string str, Justification just, Color color) {
  if (!canDraw())
    return -1;
  forEachCell(world_pos, str, just,
              [&](Vector cell, char32_t code_point) { drawChar(cell, code_point, color); });
  return 0;
}

int DisplayManager::drawText(Vector world_pos, std::string str, Justification just, Rgb foreground) {
  if (!canDraw())
    return -1;
  forEachCell(world_pos, str, just, [&](Vector cell, char32_t code_point) {
    drawCell(cell, code_point, foreground.toSFML(), std::nullopt);
  });
  return 0;
}

int DisplayManager::drawText(Vector world_pos, std::string str, Justification just, Rgb foreground,
                             Rgb background) {
  if (!canDraw())
    return -1;
  forEachCell(world_pos, str, just, [&](Vector cell, char32_t code_point) {
    drawCell(cell, code_point, foreground.toSFML(), background.toSFML());
  });
  return 0;
}

// Calls draw_cell once per decoded character, on one row. The byte position and the column advance
// separately: a two-byte character followed by '!' is 3 bytes long but takes columns 0 and 1, read
// from bytes 0 and 2.
template <typename DrawCell>
void DisplayManager::forEachCell(Vector world_pos, const std::string& str, Justification just,
                                 DrawCell draw_cell) {
  int length = static_cast<int>(utf8Length(str));
  float start_x = justifiedStart(world_pos.getX(), length, just);
  int i = 0;
  for (std::size_t pos = 0; pos < str.size(); i++) {
    Utf8Step step = decodeUtf8(str, pos);
    draw_cell(Vector(start_x + static_cast<float>(i), world_pos.getY()), step.code_point);
    pos += step.length;
  }
}

int DisplayManager::presentFrame() {
  if (!canDraw()) {
    advanceShake();  // the same random numbers as with a window, so that replays agree
    return -1;
  }
  if (inTerminal()) {
    front_end->show(cell_frame);
    // The grid is emptied right after it is shown, so each frame has to put all its cells again.
    cell_frame.clear(toRgb(window_background_color));
    advanceShake();
    return 0;
  }
  fitWindow();
  // Counted before the batch is emptied, for releaseSpareMemory() at the end.
  std::size_t frame_vertices = batch.size();
  // The batch must be the whole frame. Once anything was flushed or drawn directly, window_used is
  // set and the batch alone would be an incomplete picture.
  bool cacheable = caching && frame_cache && !window_used && !batch.empty();
  // Asked in each windowed frame, outside the condition below, since the call takes the changes
  // away. Without a watch a change is assumed, so no frame is skipped.
  bool window_changed = !window_watch || window_watch->takeChanges();
  // Skipping is allowed only while the window still shows the cached picture, nothing has
  // disturbed it and the vertices are the same. The shake advances even so.
  if (cacheable && window_shows_picture && !window_changed && frame_cache->repeats(batch)) {
    batch.clear();
    advanceShake();
    return 0;
  }
  sf::RenderWindow& target = frameWindow();
  // If the cache cannot show the frame, the batch is left as it is and the flush below draws it in
  // full. With an empty batch, frameWindow() has still cleared the window.
  window_shows_picture = cacheable && frame_cache->show(batch, glyphPage(), target);
  if (window_shows_picture)
    batch.clear();
  flush();
  front_end->show(cell_frame);
  window_used = false;
  advanceShake();
  releaseSpareMemory(frame_vertices);
  watchWindow();
  return 0;
}

// Returns true only when it has just closed a window that was destroyed from outside; canDraw() is
// false from then on. The errors are logged before that check, so they are not lost with the
// window.
bool DisplayManager::watchWindow() {
  if (!window_watch || !window->isOpen())
    return false;
  const LogManager& log_manager = LogManager::getInstance();
  int dropped = 0;
  for (const std::string& error : window_watch->takeErrors(dropped))
    log_manager.writeLog("DisplayManager::watchWindow(): Warning! X error: %s.", error.c_str());
  if (dropped > 0)
    log_manager.writeLog("DisplayManager::watchWindow(): Warning! %d more X errors.", dropped);
  if (!window_watch->isGone())
    return false;
  log_manager.writeLog("DisplayManager::watchWindow(): Warning! The window has been destroyed. Closing it.");
  window->close();
  return true;
}

// Gives memory back after an unusually large frame. An 80 x 24 screen needs 12 * 80 * 24 = 23040
// vertices, so a capacity of up to 46080 is kept. Counting the current frame as well keeps the
// memory of a larger frame from being released while it is still needed.
void DisplayManager::releaseSpareMemory(std::size_t frame_vertices) {
  std::size_t screen = GLYPH_AND_CELL_VERTICES * static_cast<std::size_t>(window_horizontal_chars) *
                       static_cast<std::size_t>(window_vertical_chars);
  screen = std::max(screen, frame_vertices);
  bool released = batch.capacity() > 2 * screen;
  if (released) {
    // clear() would keep the capacity; swapping with an empty vector frees it. The reserve then
    // spares the next frame from growing the batch step by step.
    std::vector<sf::Vertex>().swap(batch);
    batch.reserve(screen);
  }
  if (frame_cache && frame_cache->releaseSpareMemory(2 * screen))
    released = true;
  if (released)
    platform::returnFreeMemory();
}

// Called once on each path through presentFrame(), so a duration of 2 shakes the two frames after
// the next call, and the call after those sets the offset back to zero.
void DisplayManager::advanceShake() {
  if (shake_duration <= 0) {
    shake_offset_x = 0;
    shake_offset_y = 0;
    return;
  }
  // The remainder runs from 0 to the scale, so a scale of 3 gives 4, 2, 0 or -2. Adding 1 to the
  // divisor keeps a scale of 0 from dividing by zero.
  shake_offset_x = shake_scale_x + 1 - 2 * (std::rand() % (shake_scale_x + 1));
  shake_offset_y = shake_scale_y + 1 - 2 * (std::rand() % (shake_scale_y + 1));
  shake_duration = std::max(0, shake_duration - 1);
}

int DisplayManager::startShake(int scale_x, int scale_y, int duration) {
  auto in_range = [](int scale) { return scale >= 0 && scale <= MAX_SHAKE_SCALE; };
  // A refused shake changes nothing, so one already running goes on. A duration of 0 is accepted
  // and ends a running shake at the next frame.
  if (!in_range(scale_x) || !in_range(scale_y) || duration < 0) {
    LogManager::getInstance().writeLog(
        "DisplayManager::startShake(): Error! Shake (%d, %d) pixels for %d frames refused.", scale_x, scale_y,
        duration);
    return -1;
  }
  shake_scale_x = scale_x;
  shake_scale_y = scale_y;
  shake_duration = duration;
  return 0;
}

sf::Vector2i DisplayManager::getShakeOffset() const { return sf::Vector2i(shake_offset_x, shake_offset_y); }

int DisplayManager::getHorizontalChars() const { return window_horizontal_chars; }

int DisplayManager::getVerticalChars() const { return window_vertical_chars; }

int DisplayManager::getHorizontalPixels() const { return window_horizontal_pixels; }

int DisplayManager::getVerticalPixels() const { return window_vertical_pixels; }

bool DisplayManager::isWindowClosed() const { return isStarted() && front_end && front_end->isClosed(); }

// Hands out the window for drawing past the batch. The view is fitted, the window cleared if
// nothing was drawn yet, and the batch flushed, so that the caller's drawing lies on top of
// earlier characters. The frame counts as used from then on and is not cached, even if the caller
// draws nothing. The result is null without a window.
sf::RenderWindow* DisplayManager::getWindow() {
  if (inTerminal() && !no_window_logged) {
    no_window_logged = true;
    LogManager::getInstance().writeLog(
        "DisplayManager::getWindow(): Warning! The terminal has no window; what draws on one is skipped.");
  }
  fitWindow();
  if (window && window->isOpen())
    frameWindow();
  flush();
  return window;
}

// The same window without fitting, clearing or flushing, so that reading input does not keep a
// frame from being cached.
sf::Window* DisplayManager::getInputWindow() const { return window; }

Vector DisplayManager::windowToPixels(int x, int y) const {
  if (!window)
    return Vector(static_cast<float>(x), static_cast<float>(y));
  // Computed from the window's present size, because the stored fitting is renewed only at the
  // next drawing and may still belong to the old size.
  Fitting now(configuredSize(), window->getSize(), Config::getInstance().getWholeScaling());
  sf::Vector2f pixels = now.toConfigured(sf::Vector2i(x, y));
  return Vector(pixels.x, pixels.y);
}

// Divided as floats, so the cell may have a fraction: 1024 pixels in 80 columns give 12.8, where
// whole numbers would give 12 and leave 64 pixels over.
float cellWidth() {
  const DisplayManager& display_manager = DisplayManager::getInstance();
  return static_cast<float>(display_manager.getHorizontalPixels()) /
         static_cast<float>(display_manager.getHorizontalChars());
}

float cellHeight() {
  const DisplayManager& display_manager = DisplayManager::getInstance();
  return static_cast<float>(display_manager.getVerticalPixels()) /
         static_cast<float>(display_manager.getVerticalChars());
}

// Scales without rounding, so a fraction of a cell survives: at 12.8 pixels a cell, 2.5 becomes
// 32. pixelsToSpaces() reverses it within float precision.
Vector spacesToPixels(Vector spaces) {
  Vector pixels(spaces.getX() * cellWidth(), spaces.getY() * cellHeight());
  LogManager::getInstance().writeLog(LogLevel::PIXEL,
                                     "spacesToPixels(int): spaces (%.2f,%.2f) = pixels (%.2f,%.2f)",
                                     spaces.getX(), spaces.getY(), pixels.getX(), pixels.getY());
  return pixels;
}

Vector pixelsToSpaces(Vector pixels) {
  Vector spaces(pixels.getX() / cellWidth(), pixels.getY() / cellHeight());
  LogManager::getInstance().writeLog(LogLevel::PIXEL,
                                     "pixelsToSpaces(): pixels (%.2f,%.2f) = spaces (%.2f,%.2f)",
                                     pixels.getX(), pixels.getY(), spaces.getX(), spaces.getY());
  return spaces;
}

}  // namespace ov

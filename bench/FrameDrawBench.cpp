// The cost of one full-screen frame of 80 x 24 characters: the engine's per-character path,
// its batched path drawn in full, and a plain SFML program that puts the same cells into one
// vertex array; the batched path with the frame cache, when the screen stays the same, when
// two cells change from one frame to the next and when every cell does; and an empty frame for
// scale. Every frame is drawn and presented in the engine's window, so the rasterizer's work
// counts. The same figures again in the window resized to twice its configured size, where
// the engine renders glyphs at twice the size and the plain program draws its cells so. And a
// full screen of Unicode glyphs, each cell with its own 24-bit foreground and background,
// batched, beside the plain program drawing the same cells.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Glyph.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Event.hpp>

#include <orvik/display/DisplayManager.h>

#include "support/BenchEngine.h"

namespace {

const int COLUMNS = 80;
const int ROWS = 24;

struct Cell {
  float x;
  float y;
  char ch;
  ov::Color color;
};

/// Every cell of the grid: printable characters with some blanks, in the seven bright colours;
/// another `shift` changes every cell.
std::vector<Cell> fullScreen(int shift = 0) {
  std::vector<Cell> cells;
  for (int y = 0; y < ROWS; y++) {
    for (int x = 0; x < COLUMNS; x++) {
      int n = x * 7 + y * 13 + shift;
      char ch = n % 11 == 0 ? ' ' : static_cast<char>(33 + n % 94);
      cells.push_back({static_cast<float>(x), static_cast<float>(y), ch, static_cast<ov::Color>(1 + n % 7)});
    }
  }
  return cells;
}

/// A cell as the plain program draws it: any character, in any colours.
struct PlainCell {
  float x;
  float y;
  sf::Uint32 code_point;
  sf::Color foreground;
  sf::Color background;
};

std::vector<PlainCell> plainCells(const std::vector<Cell>& cells) {
  std::vector<PlainCell> plain;
  for (const Cell& cell : cells)
    plain.push_back(
        {cell.x, cell.y, static_cast<sf::Uint32>(cell.ch), ov::colorToSFML(cell.color), sf::Color::Black});
  return plain;
}

/// Every cell of the grid: box drawing, blocks, shades, arrows, Greek and Cyrillic, each in
/// a foreground and on a background of its own.
std::vector<PlainCell> unicodeScreen() {
  const std::u32string glyphs = U"─│┌┐└┘├┤┬┴┼═║╔╗╚╝╠╣░▒▓█▀▄▌▐■□▲▼◆○●←↑→↓αβγδλπΣΩжЖщЯфБ";
  std::vector<PlainCell> cells;
  for (int y = 0; y < ROWS; y++) {
    for (int x = 0; x < COLUMNS; x++) {
      auto level = [](int n) { return static_cast<sf::Uint8>(n % 256); };
      cells.push_back({static_cast<float>(x), static_cast<float>(y), glyphs[(x * 7 + y * 3) % glyphs.size()],
                       sf::Color(level(x * 3 + 60), level(255 - y * 9), level(x * y + 100)),
                       sf::Color(level(y * 10), level(x + 20), level(x * 2 + y))});
    }
  }
  return cells;
}

/// The full screen with two cells far apart changed, as a twinkling star changes them.
std::vector<Cell> twoCellsChanged() {
  std::vector<Cell> cells = fullScreen();
  cells[3].ch = '*';
  cells[20 * COLUMNS + 76].ch = '.';
  return cells;
}

/// Draws the screens in turn, one a frame, through the paths chosen.
void engineFrames(benchmark::State& state, const std::vector<std::vector<Cell>>& screens, bool batching,
                  bool caching) {
  ov::DisplayManager& display = ov::DisplayManager::getInstance();
  display.setBatching(batching);
  display.setCaching(caching);
  auto draw = [&](const std::vector<Cell>& screen) {
    for (const Cell& cell : screen)
      display.drawChar(ov::Vector(cell.x, cell.y), cell.ch, cell.color);
    display.presentFrame();
  };
  draw(screens.back());  // untimed: the glyphs rendered, the picture fitted to the window
  std::size_t frame = 0;
  for (auto _ : state)
    draw(screens[frame++ % screens.size()]);
  display.setBatching(true);
  display.setCaching(true);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(screens.front().size()));
}

void BM_PerCharacterFrame(benchmark::State& state) { engineFrames(state, {fullScreen()}, false, false); }

void BM_UnicodeBatchedFrame(benchmark::State& state) {
  ov::DisplayManager& display = ov::DisplayManager::getInstance();
  display.setCaching(false);
  std::vector<PlainCell> cells = unicodeScreen();
  auto draw = [&] {
    for (const PlainCell& cell : cells)
      display.drawChar(ov::Vector(cell.x, cell.y), static_cast<char32_t>(cell.code_point),
                       ov::Rgb(cell.foreground.r, cell.foreground.g, cell.foreground.b),
                       ov::Rgb(cell.background.r, cell.background.g, cell.background.b));
    display.presentFrame();
  };
  draw();  // untimed: the glyphs rendered
  for (auto _ : state)
    draw();
  display.setCaching(true);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}

/// What every frame costs before anything is drawn: presenting and clearing the window.
void BM_EmptyFrame(benchmark::State& state) {
  for (auto _ : state)
    ov::DisplayManager::getInstance().presentFrame();
}

/// The whole screen drawn again in every frame: the batched path without the frame cache.
void BM_BatchedFrame(benchmark::State& state) { engineFrames(state, {fullScreen()}, true, false); }

void BM_CachedStaticFrame(benchmark::State& state) { engineFrames(state, {fullScreen()}, true, true); }

void BM_CachedSmallChangeFrame(benchmark::State& state) {
  engineFrames(state, {fullScreen(), twoCellsChanged()}, true, true);
}

void BM_CachedFullChangeFrame(benchmark::State& state) {
  engineFrames(state, {fullScreen(), fullScreen(1)}, true, true);
}

/// Appends the two triangles of a quad, its texture rectangle given in texels.
void addQuad(std::vector<sf::Vertex>& vertices, sf::FloatRect quad, sf::FloatRect texels, sf::Color color) {
  float right = quad.left + quad.width;
  float bottom = quad.top + quad.height;
  float tex_right = texels.left + texels.width;
  float tex_bottom = texels.top + texels.height;
  sf::Vertex top_left({quad.left, quad.top}, color, {texels.left, texels.top});
  sf::Vertex top_right({right, quad.top}, color, {tex_right, texels.top});
  sf::Vertex bottom_left({quad.left, bottom}, color, {texels.left, tex_bottom});
  sf::Vertex bottom_right({right, bottom}, color, {tex_right, tex_bottom});
  vertices.insert(vertices.end(), {top_left, top_right, bottom_left, bottom_left, top_right, bottom_right});
}

/// The engine's window at `scale` times its configured size while this lives, as a player's
/// resizing leaves it.
class ScaledWindow {
 public:
  explicit ScaledWindow(unsigned scale)
      : window(*ov::DisplayManager::getInstance().getInputWindow()),
        configured(static_cast<unsigned>(ov::DisplayManager::getInstance().getHorizontalPixels()),
                   static_cast<unsigned>(ov::DisplayManager::getInstance().getVerticalPixels())) {
    resize(configured * scale);
  }
  ~ScaledWindow() { resize(configured); }

 private:
  /// Resizes and waits, a second at most, for the X server's answer, so that no late answer to
  /// one resize undoes the next.
  void resize(sf::Vector2u size) {
    window.setSize(size);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (bool answered = false; !answered && std::chrono::steady_clock::now() < deadline;) {
      sf::Event event;
      while (window.pollEvent(event))
        answered = answered || (event.type == sf::Event::Resized && event.size.width == size.x &&
                                event.size.height == size.y);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  sf::Window& window;
  sf::Vector2u configured;
};

/// What an SFML program written for this one screen does, in a window `scale` times the size
/// of the engine's configured one: background cells textured from the white square of the
/// font's page and glyphs from the page, all in one draw call, in window pixels.
void plainFrames(benchmark::State& state, unsigned scale, const std::vector<PlainCell>& cells) {
  ScaledWindow scaled(scale);
  sf::RenderWindow& window = *ov::DisplayManager::getInstance().getWindow();
  sf::Font font;
  if (!font.loadFromFile(OV_FONT_PATH)) {
    state.SkipWithError("no font");
    return;
  }
  const float width = 12.8f * static_cast<float>(scale);
  const float height = 32.0f * static_cast<float>(scale);
  const unsigned size = static_cast<unsigned>(2 * width);
  const sf::Texture& page = font.getTexture(size);
  const sf::FloatRect white_texel(1, 1, 0, 0);
  const sf::View engine_view = window.getView();
  // Window pixels; the default view keeps the size the window was opened at.
  window.setView(sf::View(
      sf::FloatRect(0, 0, static_cast<float>(window.getSize().x), static_cast<float>(window.getSize().y))));
  std::vector<sf::Vertex> vertices;
  for (const PlainCell& cell : cells)
    font.getGlyph(cell.code_point, size, true);  // untimed, as the engine's are
  for (auto _ : state) {
    vertices.clear();
    for (const PlainCell& cell : cells) {
      float x = cell.x * width;
      float y = cell.y * height;
      addQuad(vertices, {x - width / 10, y + height / 5, width, height}, white_texel, cell.background);
      if (cell.code_point == ' ')
        continue;
      const sf::Glyph& glyph = font.getGlyph(cell.code_point, size, true);
      sf::FloatRect bounds(x + glyph.bounds.left - 1, y + static_cast<float>(size) + glyph.bounds.top - 1,
                           glyph.bounds.width + 2, glyph.bounds.height + 2);
      sf::FloatRect texels(glyph.textureRect);
      addQuad(vertices, bounds, {texels.left - 1, texels.top - 1, texels.width + 2, texels.height + 2},
              cell.foreground);
    }
    window.draw(vertices.data(), vertices.size(), sf::Triangles, sf::RenderStates(&page));
    window.display();
    window.clear();
  }
  window.setView(engine_view);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}

void BM_PlainSfmlFrame(benchmark::State& state) { plainFrames(state, 1, plainCells(fullScreen())); }

void BM_PlainSfmlFrameAtTwice(benchmark::State& state) { plainFrames(state, 2, plainCells(fullScreen())); }

void BM_UnicodePlainSfmlFrame(benchmark::State& state) { plainFrames(state, 1, unicodeScreen()); }

void BM_BatchedFrameAtTwice(benchmark::State& state) {
  ScaledWindow scaled(2);
  engineFrames(state, {fullScreen()}, true, false);
}

void BM_CachedStaticFrameAtTwice(benchmark::State& state) {
  ScaledWindow scaled(2);
  engineFrames(state, {fullScreen()}, true, true);
}

BENCHMARK(BM_PlainSfmlFrame)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchedFrame)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerCharacterFrame)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedStaticFrame)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedSmallChangeFrame)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedFullChangeFrame)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSfmlFrameAtTwice)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchedFrameAtTwice)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedStaticFrameAtTwice)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnicodePlainSfmlFrame)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnicodeBatchedFrame)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ovbench::BenchEngine engine("");
  if (!engine.started() || !ov::DisplayManager::getInstance().getWindow()) {
    std::fprintf(stderr, "FrameDrawBench: the engine did not start with a window (is DISPLAY set?)\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

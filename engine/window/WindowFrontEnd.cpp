#include <orvik/window/WindowFrontEnd.h>

#include <cstdio>
#include <new>
#include <string>

#include <orvik/core/Config.h>
#include <orvik/core/LogManager.h>
#include <orvik/core/Utf8.h>
#include <orvik/display/Fitting.h>
#include <orvik/platform/Platform.h>
#include <orvik/window/WindowWatch.h>

namespace ov {

namespace {

bool hasDisplay() {
  const char* display = platform::environment("DISPLAY");
  return display && *display;
}

/// A display that refuses connections, as an X server does for a moment while it resets, is
/// tried this many times, this far apart.
const int DISPLAY_TRIES = 10;
const int DISPLAY_WAIT_MS = 200;

const sf::Uint32 FULLSCREEN = 8;

/// Writes why there is no window to the log and to standard error: without a window, the
/// terminal is the only place a player looks.
void reportNoWindow(const std::string& reason) {
  LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog("%s", reason.c_str());
  log_manager.writeLog("DisplayManager::startUp(): Unable to allocate window!");
  std::fprintf(stderr, "%s\n", reason.c_str());
}

/// The title's UTF-8 as the window library's string.
sf::String windowTitle(const std::string& title) {
  std::u32string code_points = decodeUtf8(title);
  sf::String converted;
  for (char32_t code_point : code_points)
    converted += static_cast<sf::Uint32>(code_point);
  return converted;
}

/// The size to open the window at: the screen's in full screen, else the configured size, or
/// the largest of its shape that the screen holds (logged).
sf::Vector2u windowSize(sf::Uint32 style, sf::Vector2u screen) {
  if (style & FULLSCREEN)
    return screen;
  const Config& config = Config::getInstance();
  sf::Vector2u configured(static_cast<unsigned>(config.getWindowHorizontalPixels()),
                          static_cast<unsigned>(config.getWindowVerticalPixels()));
  if (configured.x <= screen.x && configured.y <= screen.y)
    return configured;
  sf::Vector2u fitted = Fitting::largestWithin(configured, screen);
  LogManager::getInstance().writeLog(
      "DisplayManager::startUp(): The window of (%d, %d) pixels is larger than the screen of (%d, %d); "
      "opening it at (%d, %d).",
      config.getWindowHorizontalPixels(), config.getWindowVerticalPixels(), static_cast<int>(screen.x),
      static_cast<int>(screen.y), static_cast<int>(fitted.x), static_cast<int>(fitted.y));
  return fitted;
}

}  // namespace

WindowFrontEnd::WindowFrontEnd() = default;

WindowFrontEnd::~WindowFrontEnd() { close(); }

int WindowFrontEnd::open(int, int) {
  LogManager& log_manager = LogManager::getInstance();
  if (!hasDisplay()) {
    reportNoWindow("DisplayManager::startUp(): Error! No display to open a window on (DISPLAY is not set).");
    return -1;
  }
  if (!display_connection.open(DISPLAY_TRIES, DISPLAY_WAIT_MS)) {
    reportNoWindow(std::string("DisplayManager::startUp(): Error! Cannot open display '") +
                   platform::environment("DISPLAY") + "' (tried " + std::to_string(DISPLAY_TRIES) +
                   " times, " + std::to_string(DISPLAY_WAIT_MS) + " ms apart).");
    return -1;
  }
  const Config& config = Config::getInstance();
  sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
  log_manager.writeLog(LogLevel::DETAIL, "DisplayManager::startUp(): window resolution (%d, %d) pixels.",
                       static_cast<int>(desktop.width), static_cast<int>(desktop.height));
  sf::Uint32 style = static_cast<sf::Uint32>(config.getWindowStyle());
  sf::Vector2u size = windowSize(style, sf::Vector2u(desktop.width, desktop.height));
  window.reset(new (std::nothrow) sf::RenderWindow(
      sf::VideoMode(size.x, size.y, 32), windowTitle(config.getWindowTitle()), style, sf::ContextSettings()));
  if (!window || !window->isOpen()) {
    window.reset();
    display_connection.close();
    log_manager.writeLog("DisplayManager::startUp(): Unable to allocate window!");
    return -1;
  }
  watch = std::make_unique<WindowWatch>(window->getSystemHandle());
  // Centred on the screen: left to itself, SFML may place a window as tall as the screen partly
  // below it.
  if (!(style & FULLSCREEN))
    window->setPosition(sf::Vector2i((sf::Vector2i(desktop.width, desktop.height) - sf::Vector2i(size)) / 2));
  window->setMouseCursorVisible(config.getShowMouse());
  window->setVerticalSyncEnabled(true);
  return 0;
}

void WindowFrontEnd::close() {
  if (window) {
    window->close();
    window.reset();
  }
  watch.reset();
  display_connection.close();
}

void WindowFrontEnd::show(const CellFrame&) {
  if (window)
    window->display();
}

bool WindowFrontEnd::pollEvent(sf::Event& event) { return window && window->pollEvent(event); }

bool WindowFrontEnd::isClosed() const { return window && !window->isOpen(); }

sf::RenderWindow* WindowFrontEnd::getWindow() const { return window.get(); }

WindowWatch* WindowFrontEnd::getWatch() const { return watch.get(); }

}  // namespace ov

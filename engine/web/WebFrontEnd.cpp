/*
 * Joins the game's loop to the web server, standing where a window would. open() loads the
 * settings, starts the server and registers for sounds and announcements; close() undoes this in
 * the opposite order. Frames go out through show(), while pollEvent() brings back one page input
 * at a time, turned into a window library event by toEvent(). Sounds reach the pages through
 * heard(), announcements through a callback set in open().
 */
#include <orvik/web/WebFrontEnd.h>

#include <cstdio>

#include <orvik/access/AnnounceManager.h>
#include <orvik/core/Config.h>
#include <orvik/core/LogManager.h>
#include <orvik/platform/Platform.h>

namespace ov {

namespace {

/// The centre of cell `index` of `count` across `pixels`.
int cellCentre(int index, int count, int pixels) {
  // The centre lies at index + 1/2 cells, doubled to stay in whole numbers and rounded down. Cell
  // 3 of 80 across 1024 pixels gives 7 * 1024 / 160 = 44. The products are long long so that they
  // do not overflow an int.
  return static_cast<int>((2LL * index + 1) * pixels / (2LL * count));
}

FrameEncoder::AudioAction toAudioAction(AudioListener::Action action) {
  switch (action) {
    case AudioListener::Action::PLAY:
      return FrameEncoder::AudioAction::PLAY;
    case AudioListener::Action::STOP:
      return FrameEncoder::AudioAction::STOP;
    case AudioListener::Action::PAUSE:
      break;
  }
  return FrameEncoder::AudioAction::PAUSE;
}

}  // namespace

// The listeners registered in open() point at this object, so they must be gone before it is.
WebFrontEnd::~WebFrontEnd() { close(); }

int WebFrontEnd::open(int new_columns, int new_rows) {
  close();
  const Config& config = Config::getInstance();
  const LogManager& log_manager = LogManager::getInstance();
  if (settings.load(config.getConfigText()) != 0)
    return -1;
  columns = new_columns;
  rows = new_rows;
  WebServer::Settings server_settings;
  server_settings.address = settings.address;
  server_settings.port = settings.port;
  server_settings.columns = columns;
  server_settings.rows = rows;
  server_settings.width_pixels = config.getWindowHorizontalPixels();
  server_settings.height_pixels = config.getWindowVerticalPixels();
  server_settings.max_spectators = settings.max_spectators;
  std::string reason;
  // A font that cannot be read is only worth a warning; serving goes on.
  if (!platform::readFile(config.getFontFile(), server_settings.font, reason, 64 << 20))
    log_manager.writeLog("WebFrontEnd::open(): Warning! Cannot read the font '%s' (%s); pages use their own.",
                         config.getFontFile().c_str(), reason.c_str());
  if (server.start(server_settings) != 0)
    return -1;
  // The port actually bound, which differs from the configured one when that is 0 and the system
  // chooses. It must be stored before the addresses are built below.
  settings.port = server.getPort();
  // Set only once the server runs, so that after a failed open() close() has nothing to undo.
  opened = true;
  AudioListener::setListener(this);
  AnnounceManager::getInstance().setListener(
      [this](const std::string& text, AnnounceMode mode) { server.announce(text, mode == AnnounceMode::INTERRUPT); });
  std::printf("Play at %s\nWatch at %s\n", playerAddress().c_str(), spectatorAddress().c_str());
  // Output to a pipe or a file is buffered, and the addresses would otherwise not appear while the
  // game runs.
  std::fflush(stdout);
  // Built from the spectators' address, as playerAddress() would put the token itself into the
  // log.
  log_manager.writeLog("WebFrontEnd::open(): Play at %s#%s", spectatorAddress().c_str(),
                       WebToken::redacted());
  log_manager.writeLog("WebFrontEnd::open(): Watch at %s", spectatorAddress().c_str());
  return 0;
}

void WebFrontEnd::close() {
  if (!opened)
    return;
  // The sources are cut off before the server they feed is stopped.
  AudioListener::setListener(nullptr);
  AnnounceManager::getInstance().setListener(nullptr);
  server.stop();
  opened = false;
}

void WebFrontEnd::show(const CellFrame& frame) { server.show(frame); }

bool WebFrontEnd::pollEvent(sf::Event& event) {
  // Lets the server write the log lines its own thread has left waiting, even when there is no
  // input.
  server.poll();
  BrowserMessage message;
  if (!server.takeInput(message))
    return false;
  event = toEvent(message, columns, rows);
  return true;
}

bool WebFrontEnd::isClosed() const { return false; }

// Browsers do not send the part after '#' in their HTTP requests, so the token stays out of the
// request for the page.
std::string WebFrontEnd::playerAddress() const { return spectatorAddress() + "#" + server.getToken().reveal(); }

std::string WebFrontEnd::spectatorAddress() const {
  return "http://" + settings.urlHost() + ":" + std::to_string(settings.port) + "/";
}

WebServer& WebFrontEnd::getServer() { return server; }

sf::Event WebFrontEnd::toEvent(const BrowserMessage& message, int columns, int rows) {
  sf::Event event{};
  if (message.kind == BrowserMessage::Kind::KEY) {
    event.type = message.pressed ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    event.key.code = static_cast<sf::Keyboard::Key>(message.key);
    // Each flag is one bit: modifiers of 5 set shift and alt, and leave control and system clear.
    event.key.shift = (message.modifiers & BrowserMessage::SHIFT) != 0;
    event.key.control = (message.modifiers & BrowserMessage::CONTROL) != 0;
    event.key.alt = (message.modifiers & BrowserMessage::ALT) != 0;
    event.key.system = (message.modifiers & BrowserMessage::SYSTEM) != 0;
    return event;
  }
  // What is not a key is taken as mouse input; WebConnection hands hellos to joined(), not to the
  // input queue.
  const Config& config = Config::getInstance();
  int x = cellCentre(message.column, columns, config.getWindowHorizontalPixels());
  int y = cellCentre(message.row, rows, config.getWindowVerticalPixels());
  if (message.action == BrowserMessage::MouseAction::MOVE) {
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = x;
    event.mouseMove.y = y;
    return event;
  }
  event.type = message.action == BrowserMessage::MouseAction::PRESS ? sf::Event::MouseButtonPressed
                                                                    : sf::Event::MouseButtonReleased;
  // Any number other than 1 and 2 counts as the left button.
  event.mouseButton.button = message.button == 1   ? sf::Mouse::Right
                             : message.button == 2 ? sf::Mouse::Middle
                                                   : sf::Mouse::Left;
  event.mouseButton.x = x;
  event.mouseButton.y = y;
  return event;
}

void WebFrontEnd::heard(const std::string& file_name, Action action, bool loop) {
  server.playAudio(file_name, toAudioAction(action), loop);
}

}  // namespace ov

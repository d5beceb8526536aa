/*
 * Serves the pages from a network thread of its own while the game runs on another. The game's
 * calls post their work to that thread, which owns the connections, the audio file list and
 * `on_pages`. In the other direction, input and log lines wait in a mailbox under `mailbox_lock`
 * until takeInput() and poll() fetch them. start() builds the network and launches the thread
 * last; stop() closes everything on that thread, joins it and only then destroys the network.
 */
#include <orvik/web/WebServer.h>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>

#include <orvik/core/LogManager.h>
#include <orvik/web/WebConnection.h>
#include <orvik/web/WebPage.h>

namespace ov {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
namespace websocket = boost::beast::websocket;

namespace {

/// A WebSocket close code of the private range: another page took the player's place.
const unsigned short REPLACED = 4000;

bool readWholeFile(const std::string& path, std::string& body) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return false;
  body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

// Everything that lives from start() to stop(); a null `network` means the server is not running.
// The context is declared first and so destroyed last, as the guard and the acceptor refer to it.
// The guard keeps run() from returning when no work is pending.
struct WebServer::Network {
  asio::io_context context{1};
  asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
  tcp::acceptor acceptor{context};
  std::thread thread;
};

WebServer::WebServer() = default;

WebServer::~WebServer() { stop(); }

int WebServer::start(const Settings& new_settings) {
  stop();
  settings = new_settings;
  const LogManager& log_manager = LogManager::getInstance();
  if (token.generate() != 0) {
    log_manager.writeLog("WebServer::start(): Error! The kernel gave no random bytes for the token.");
    return -1;
  }
  network = std::make_unique<Network>();
  boost::system::error_code error;
  // Each step below runs only if those before it succeeded, so `error` still holds the first
  // failure when it is reported.
  tcp::endpoint endpoint(asio::ip::make_address(settings.address, error),
                         static_cast<unsigned short>(settings.port));
  if (!error)
    network->acceptor.open(endpoint.protocol(), error);
  // On POSIX systems this lets a restarted game bind its port again while old connections are
  // still in TIME_WAIT.
  if (!error)
    network->acceptor.set_option(asio::socket_base::reuse_address(true), error);
  if (!error)
    network->acceptor.bind(endpoint, error);
  if (!error)
    network->acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    log_manager.writeLog("WebServer::start(): Error! Cannot listen at %s:%d: %s.", settings.address.c_str(),
                         settings.port, error.message().c_str());
    std::fprintf(stderr, "Cannot listen at %s:%d: %s.\n", settings.address.c_str(), settings.port,
                 error.message().c_str());
    network.reset();
    return -1;
  }
  // Asks the socket, since a configured port of 0 leaves the choice to the system.
  port = network->acceptor.local_endpoint(error).port();
  // Gives the first show() a frame to compare with, and a page that joins before it a grid to
  // receive. Neither pointer may be null after this.
  shown = std::make_shared<const CellFrame>(settings.columns, settings.rows, Rgb());
  on_pages = shown;
  accept();
  // Comes last, because the state set up above is used by the new thread without a lock.
  network->thread = std::thread([this] { network->context.run(); });
  return 0;
}

// Must not be called on the network thread, which would then wait for itself in join().
void WebServer::stop() {
  if (!network)
    return;
  asio::post(network->context, [this] { closeAll(); });
  network->thread.join();
  // What the handlers still pending hold goes with the context, on this thread.
  network.reset();
  port = 0;
  // Writes out the log lines the ended thread left behind.
  poll();
  std::lock_guard<std::mutex> guard(mailbox_lock);
  // Input that was never taken must not turn up after the next start.
  input.clear();
}

void WebServer::closeAll() {
  boost::system::error_code ignored;
  network->acceptor.close(ignored);
  // The lists are emptied before any page is dropped: drop() calls left(), which would otherwise
  // erase from the vector being walked.
  std::vector<std::shared_ptr<WebConnection>> pages = std::move(spectators);
  spectators.clear();
  if (player)
    pages.push_back(std::move(player));
  player.reset();
  player_here = false;
  spectator_count = 0;
  for (const auto& page : pages)
    page->drop();
  network->work.reset();
  // Makes run() return without waiting for the handlers still pending.
  network->context.stop();
}

void WebServer::accept() {
  network->acceptor.async_accept([this](boost::system::error_code error, tcp::socket socket) {
    // Ends the chain when the acceptor is closed, even if a connection had been accepted just
    // before. After other errors it goes on accepting.
    if (error == asio::error::operation_aborted || !network->acceptor.is_open())
      return;
    if (!error)
      std::make_shared<WebConnection>(std::move(socket), *this, next_id++)->start();
    accept();
  });
}

void WebServer::poll() {
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> guard(mailbox_lock);
    // Takes the lines in one swap, so the lock is not held during the log writing and the network
    // thread need not wait for it.
    lines.swap(log_lines);
  }
  for (const std::string& line : lines)
    LogManager::getInstance().writeLog("%s", line.c_str());
}

// Puts a line in the mailbox instead of logging it, leaving the log to the thread that calls
// poll(). Text beyond 511 characters is cut off.
void WebServer::report(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  char line[512];
  std::vsnprintf(line, sizeof(line), fmt, args);
  va_end(args);
  std::lock_guard<std::mutex> guard(mailbox_lock);
  log_lines.emplace_back(line);
}

// The pages share one copy of the message. If spectator 1 of 0, 1 and 2 is dropped while sending,
// 2 moves into its place, but it has been served already and the loop goes on with 0.
void WebServer::broadcast(const std::shared_ptr<const std::string>& message) {
  if (player)
    player->send(message);
  // From the last, as a page dropped on the way leaves the list.
  for (std::size_t i = spectators.size(); i-- > 0;)
    spectators[i]->send(message);
}

void WebServer::show(const CellFrame& frame) {
  if (!network)
    return;
  // Compared on the caller's thread with `shown`, the last frame handed over; `on_pages` is the
  // network thread's own pointer to what the pages have.
  auto message = std::make_shared<const std::string>(FrameEncoder::changes(*shown, frame));
  if (message->empty())
    return;
  shown = std::make_shared<const CellFrame>(frame);
  asio::post(network->context, [this, message, frame = shown] {
    // Updated in the same handler as the broadcast, so a page that joins gets either the old grid
    // and then this change, or the new grid alone.
    on_pages = frame;
    broadcast(message);
  });
}

void WebServer::playAudio(const std::string& file_name, FrameEncoder::AudioAction action, bool loop) {
  if (network)
    asio::post(network->context, [this, file_name, action, loop] { sendAudio(file_name, action, loop); });
}

void WebServer::sendAudio(const std::string& file_name, FrameEncoder::AudioAction action, bool loop) {
  // A file's number is its place in order of first use: the first file heard is 0, the next new
  // one 1. findFile() serves "/audio/<number>" from the same list, so entries must not be moved or
  // removed. A file is listed even when no player is there.
  std::size_t index = 0;
  while (index < audio_files.size() && audio_files[index] != file_name)
    index++;
  if (index == audio_files.size())
    audio_files.push_back(file_name);
  if (player)
    player->send(
        std::make_shared<const std::string>(FrameEncoder::audio(action, loop, static_cast<int>(index))));
}

void WebServer::announce(const std::string& text, bool interrupt) {
  if (!network)
    return;
  auto message = std::make_shared<const std::string>(FrameEncoder::announce(text, interrupt));
  asio::post(network->context, [this, message] { broadcast(message); });
}

void WebServer::joined(const std::shared_ptr<WebConnection>& connection, const std::string& offered) {
  // An empty offer asks for a spectator's place; anything else must be the token. A refused page
  // is on neither list, so left() finds nothing to remove for it.
  if (!offered.empty() && !token.matches(offered)) {
    report("WebServer: Page %d refused: wrong token.", connection->getId());
    connection->closeAfter(websocket::close_code::policy_error, "Wrong token.");
    return;
  }
  if (offered.empty() && static_cast<int>(spectators.size()) >= settings.max_spectators) {
    report("WebServer: Page %d refused: the game is full (%d spectators).", connection->getId(),
           settings.max_spectators);
    connection->closeAfter(websocket::close_code::try_again_later, "The game is full.");
    return;
  }
  if (offered.empty()) {
    spectators.push_back(connection);
    spectator_count = static_cast<int>(spectators.size());
    report("WebServer: Page %d joined as a spectator (%zu of %d).", connection->getId(), spectators.size(),
           settings.max_spectators);
  } else {
    if (player) {
      report("WebServer: Page %d replaces page %d as the player.", connection->getId(), player->getId());
      // The old page gives up its role before it is closed. Its later left() then matches neither
      // the player nor a spectator and cannot remove the new one, and input it still sends is
      // refused as a spectator's.
      std::shared_ptr<WebConnection> replaced = std::move(player);
      replaced->setPlayer(false);
      replaced->closeAfter(static_cast<websocket::close_code>(REPLACED),
                           "Another page took the player's place.");
    } else {
      report("WebServer: Page %d joined as the player.", connection->getId());
    }
    // Must precede the welcome below, which tells the page whether it is the player's.
    player = connection;
    player_here = true;
    connection->setPlayer(true);
  }
  connection->send(std::make_shared<const std::string>(
      FrameEncoder::welcome(connection->isPlayer(), settings.width_pixels, settings.height_pixels)));
  // The whole grid comes before any change, as changes make sense only on top of it.
  connection->send(std::make_shared<const std::string>(FrameEncoder::grid(*on_pages)));
}

void WebServer::heard(const std::shared_ptr<WebConnection>& connection, const BrowserMessage& message) {
  // Input counts only from the page that holds the player's place now.
  if (connection != player)
    return;
  std::lock_guard<std::mutex> guard(mailbox_lock);
  input.push_back(message);
}

void WebServer::left(const WebConnection* connection) {
  if (player.get() == connection) {
    player.reset();
    player_here = false;
    report("WebServer: Page %d, the player, left.", connection->getId());
    return;
  }
  for (auto it = spectators.begin(); it != spectators.end(); ++it) {
    if (it->get() == connection) {
      spectators.erase(it);
      spectator_count = static_cast<int>(spectators.size());
      report("WebServer: Page %d, a spectator, left.", connection->getId());
      return;
    }
  }
}

bool WebServer::takeInput(BrowserMessage& message) {
  std::lock_guard<std::mutex> guard(mailbox_lock);
  if (input.empty())
    return false;
  // Oldest first, so presses and releases keep their order.
  message = input.front();
  input.pop_front();
  return true;
}

bool WebServer::findFile(const std::string& target, std::string& body, std::string& type) const {
  if (target == "/" || target == "/index.html") {
    body = WebPage::html();
    type = "text/html; charset=utf-8";
  } else if (target == "/orvik.js") {
    body = WebPage::script();
    type = "text/javascript; charset=utf-8";
  } else if (target == "/font") {
    body = settings.font;
    // "/audio/" is 7 characters, so a length of 8 to 12 leaves one to five digits: "/audio/12" is
    // file 12, and stoul() sees at most 99999. The number only picks from the files already
    // listed, and no path is taken from the request.
    type = "font/ttf";
  } else if (target.rfind("/audio/", 0) == 0 && target.size() > 7 && target.size() <= 12 &&
             target.find_first_not_of("0123456789", 7) == std::string::npos) {
    std::size_t index = std::stoul(target.substr(7));
    if (index >= audio_files.size() || !readWholeFile(audio_files[index], body))
      return false;
    type = "application/octet-stream";
  } else {
    return false;
  }
  return true;
}

const WebToken& WebServer::getToken() const { return token; }

int WebServer::getPort() const { return port; }

// Reads a separate flag, because `player` itself belongs to the network thread.
bool WebServer::hasPlayer() const { return player_here; }

int WebServer::getSpectatorCount() const { return spectator_count; }

const WebServer::Settings& WebServer::getSettings() const { return settings; }

}  // namespace ov

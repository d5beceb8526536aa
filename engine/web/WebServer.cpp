#include <orvik/web/WebServer.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <orvik/core/LogManager.h>
#include <orvik/web/WebConnection.h>
#include <orvik/web/WebPage.h>

namespace ov {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
namespace websocket = boost::beast::websocket;

namespace {

/// How many times a frame's poll goes round the sockets at most.
const int MAX_POLL_PASSES = 16;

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

struct WebServer::Network {
  asio::io_context context{1};
  tcp::acceptor acceptor{context};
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
  tcp::endpoint endpoint(asio::ip::make_address(settings.address, error), static_cast<unsigned short>(settings.port));
  if (!error)
    network->acceptor.open(endpoint.protocol(), error);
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
  shown = CellFrame(settings.columns, settings.rows, Rgb());
  accept();
  return 0;
}

void WebServer::stop() {
  if (!network)
    return;
  boost::system::error_code ignored;
  network->acceptor.close(ignored);
  {
    // Gone before the context that their sockets belong to.
    std::vector<std::shared_ptr<WebConnection>> pages = std::move(spectators);
    spectators.clear();
    if (player)
      pages.push_back(std::move(player));
    player.reset();
    for (const auto& page : pages)
      page->drop(nullptr);
  }
  network.reset();
  input.clear();
}

void WebServer::accept() {
  network->acceptor.async_accept([this](boost::system::error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || !network->acceptor.is_open())
      return;
    if (!error)
      std::make_shared<WebConnection>(std::move(socket), *this, next_id++)->start();
    accept();
  });
}

void WebServer::poll() {
  if (!network)
    return;
  // Until nothing more is ready, so that a reply written in one pass and the next request it
  // brings are both served in the same frame; bounded, so that the frame always ends.
  for (int pass = 0; pass < MAX_POLL_PASSES; pass++) {
    network->context.restart();
    if (network->context.poll() == 0)
      return;
  }
}

void WebServer::broadcast(const std::string& message) {
  auto shared = std::make_shared<const std::string>(message);
  if (player)
    player->send(shared);
  for (std::size_t i = 0; i < spectators.size(); i++)
    spectators[i]->send(shared);
}

void WebServer::show(const CellFrame& frame) {
  if (!network)
    return;
  std::string message = FrameEncoder::changes(shown, frame);
  if (message.empty())
    return;
  shown = frame;
  broadcast(message);
  poll();
}

void WebServer::playAudio(const std::string& file_name, FrameEncoder::AudioAction action, bool loop) {
  std::size_t index = 0;
  while (index < audio_files.size() && audio_files[index] != file_name)
    index++;
  if (index == audio_files.size())
    audio_files.push_back(file_name);
  if (player)
    player->send(std::make_shared<const std::string>(FrameEncoder::audio(action, loop, static_cast<int>(index))));
}

void WebServer::announce(const std::string& text, bool interrupt) {
  if (network)
    broadcast(FrameEncoder::announce(text, interrupt));
}

void WebServer::joined(const std::shared_ptr<WebConnection>& connection, const std::string& offered) {
  const LogManager& log_manager = LogManager::getInstance();
  if (!offered.empty() && !token.matches(offered)) {
    log_manager.writeLog("WebServer: Page %d refused: wrong token.", connection->getId());
    connection->closeAfter(websocket::close_code::policy_error, "Wrong token.");
    return;
  }
  if (offered.empty() && static_cast<int>(spectators.size()) >= settings.max_spectators) {
    log_manager.writeLog("WebServer: Page %d refused: the game is full (%d spectators).", connection->getId(),
                         settings.max_spectators);
    connection->closeAfter(websocket::close_code::try_again_later, "The game is full.");
    return;
  }
  if (offered.empty()) {
    spectators.push_back(connection);
    log_manager.writeLog("WebServer: Page %d joined as a spectator (%zu of %d).",
                         connection->getId(), spectators.size(), settings.max_spectators);
  } else {
    if (player) {
      log_manager.writeLog("WebServer: Page %d replaces page %d as the player.",
                           connection->getId(), player->getId());
      std::shared_ptr<WebConnection> replaced = std::move(player);
      replaced->setPlayer(false);
      replaced->closeAfter(static_cast<websocket::close_code>(REPLACED), "Another page took the player's place.");
    } else {
      log_manager.writeLog("WebServer: Page %d joined as the player.", connection->getId());
    }
    player = connection;
    connection->setPlayer(true);
  }
  connection->send(std::make_shared<const std::string>(FrameEncoder::welcome(connection->isPlayer(), settings.width_pixels, settings.height_pixels)));
  connection->send(std::make_shared<const std::string>(FrameEncoder::grid(shown)));
}

void WebServer::heard(const std::shared_ptr<WebConnection>& connection, const BrowserMessage& message) {
  if (connection == player)
    input.push_back(message);
}

void WebServer::left(const WebConnection* connection) {
  if (player.get() == connection) {
    player.reset();
    LogManager::getInstance().writeLog("WebServer: Page %d, the player, left.",
                                       connection->getId());
    return;
  }
  for (auto it = spectators.begin(); it != spectators.end(); ++it) {
    if (it->get() == connection) {
      spectators.erase(it);
      LogManager::getInstance().writeLog("WebServer: Page %d, a spectator, left.",
                                         connection->getId());
      return;
    }
  }
}

bool WebServer::takeInput(BrowserMessage& message) {
  if (input.empty())
    return false;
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

int WebServer::getPort() const {
  boost::system::error_code error;
  return network ? network->acceptor.local_endpoint(error).port() : 0;
}

bool WebServer::hasPlayer() const { return player != nullptr; }

int WebServer::getSpectatorCount() const { return static_cast<int>(spectators.size()); }

const WebServer::Settings& WebServer::getSettings() const { return settings; }

}  // namespace ov

#ifndef OV_TEST_BROWSER_PAGE_H
#define OV_TEST_BROWSER_PAGE_H

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <orvik/web/WebServer.h>

namespace ovtest {

namespace beast = boost::beast;
using Bytes = std::vector<std::uint8_t>;

/// Runs `work`, a browser's side of the talk, on a thread of its own while the game polls
/// `server` as its loop would, and once more after it, as the game's next frame would;
/// fails the test when it takes over five seconds.
template <typename Work>
auto whilePolling(ov::WebServer& server, Work work) {
  auto done = std::async(std::launch::async, work);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (done.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
    server.poll();
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the page's side did not finish";
      break;
    }
  }
  server.poll();
  return done.get();
}

/// Polls `server` for a second at most until the player's next input arrives.
inline bool nextInput(ov::WebServer& server, ov::BrowserMessage& message) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  do {
    server.poll();
    if (server.takeInput(message))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

/// A browser's page on a WebSocket, through Beast's own client, blocking; each call is meant
/// for `whilePolling`.
class BrowserPage {
 public:
  explicit BrowserPage(int new_port) : port(new_port), socket(context) {}

  /// Opens "/ws" with the Origin header `origin` ("" for none): the handshake's error.
  beast::error_code open(const std::string& origin = "") {
    beast::error_code error;
    boost::asio::ip::tcp::resolver resolver(context);
    auto endpoints = resolver.resolve("127.0.0.1", std::to_string(port), error);
    if (!error)
      beast::get_lowest_layer(socket).connect(endpoints, error);
    std::string host = "127.0.0.1:" + std::to_string(port);
    std::string sent_origin = origin == "same" ? "http://" + host : origin;
    socket.set_option(beast::websocket::stream_base::decorator([sent_origin](beast::websocket::request_type& request) {
      if (!sent_origin.empty())
        request.set(beast::http::field::origin, sent_origin);
    }));
    if (!error)
      socket.handshake(host, "/ws", error);
    socket.binary(true);
    return error;
  }

  /// Opens with this host's Origin and says hello with `token`.
  beast::error_code join(const std::string& token = "") {
    beast::error_code error = open("same");
    if (!error)
      error = send(hello(token));
    return error;
  }

  static Bytes hello(const std::string& token) {
    Bytes message = {1, 1, static_cast<std::uint8_t>(token.size())};
    message.insert(message.end(), token.begin(), token.end());
    return message;
  }

  beast::error_code send(const Bytes& message) {
    beast::error_code error;
    socket.write(boost::asio::buffer(message), error);
    return error;
  }

  /// The next message, or nothing when the connection ended (its reason then in `reason()`).
  std::optional<std::string> read() {
    beast::flat_buffer buffer;
    beast::error_code error;
    socket.read(buffer, error);
    if (error)
      return std::nullopt;
    return beast::buffers_to_string(buffer.data());
  }

  beast::websocket::close_reason reason() const { return socket.reason(); }

 private:
  int port;
  boost::asio::io_context context;
  beast::websocket::stream<beast::tcp_stream> socket;
};

/// One HTTP request on a connection of its own: the response, or a status of 0 when none came.
inline beast::http::response<beast::http::string_body> fetch(int port, const std::string& target,
                                                             beast::http::verb verb = beast::http::verb::get) {
  boost::asio::io_context context;
  beast::tcp_stream stream(context);
  beast::http::response<beast::http::string_body> response;
  response.result(0);
  beast::error_code error;
  boost::asio::ip::tcp::resolver resolver(context);
  stream.connect(resolver.resolve("127.0.0.1", std::to_string(port)), error);
  if (error)
    return response;
  beast::http::request<beast::http::empty_body> request(verb, target, 11);
  request.set(beast::http::field::host, "127.0.0.1:" + std::to_string(port));
  beast::http::write(stream, request, error);
  beast::flat_buffer buffer;
  if (!error)
    beast::http::read(stream, buffer, response, error);
  return response;
}

}  // namespace ovtest

#endif

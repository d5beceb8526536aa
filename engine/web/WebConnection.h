#ifndef OV_WEB_CONNECTION_H
#define OV_WEB_CONNECTION_H

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace ov {

class WebServer;

/// One browser's connection: HTTP requests for the fixed files, until the page asks for
/// its WebSocket at "/ws"; then the page's messages in, and frames out through a bounded
/// queue. Lives as long as an operation of its own is pending, and runs on the server's
/// thread only.
class WebConnection : public std::enable_shared_from_this<WebConnection> {
 public:
  WebConnection(boost::asio::ip::tcp::socket socket, WebServer& server, int id);

  /// Reads the first request.
  void start();

  /// Queues a message for the page; past the queue's limit the connection is dropped.
  void send(std::shared_ptr<const std::string> message);

  /// Sends what is queued, then closes with the WebSocket close `code` and `reason`.
  void closeAfter(boost::beast::websocket::close_code code, const std::string& reason);

  /// Closes the connection at once.
  void drop();

  int getId() const;
  bool isPlayer() const;
  void setPlayer(bool new_player);

 private:
  void readRequest();
  void answer(const boost::beast::http::request<boost::beast::http::empty_body>& request);
  bool originMatches(const boost::beast::http::request<boost::beast::http::empty_body>& request) const;
  void upgrade(const boost::beast::http::request<boost::beast::http::empty_body>& request);
  void readMessage();
  void onMessage();
  void writeNext();

  boost::beast::tcp_stream stream;
  std::optional<boost::beast::websocket::stream<boost::beast::tcp_stream>> socket;
  boost::beast::flat_buffer buffer;
  std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> parser;
  std::shared_ptr<boost::beast::http::response<boost::beast::http::string_body>> response;
  WebServer& server;
  int id;
  bool joined = false;
  bool player = false;
  bool finished = false;
  bool writing = false;
  std::optional<boost::beast::websocket::close_reason> closing;
  std::deque<std::shared_ptr<const std::string>> queue;
  std::size_t queued_bytes = 0;
};

}  // namespace ov

#endif

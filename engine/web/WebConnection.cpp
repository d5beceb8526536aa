/*
 * Carries one browser connection from its first HTTP request to its end, as a chain of
 * asynchronous steps in which each handler starts the next. Requests loop through readRequest()
 * and answer() until one asks for the WebSocket; upgrade() then moves the stream into it, and
 * readMessage() and onMessage() take turns. Writing is a second chain, driven by send(),
 * closeAfter() and writeNext() over a queue. Both chains end in drop(), and every handler holds a
 * shared pointer that keeps the object alive until it has run.
 */
#include <orvik/web/WebConnection.h>

#include <chrono>
#include <utility>

#include <orvik/web/BrowserDecoder.h>
#include <orvik/web/WebServer.h>
#include <orvik/web/WireFormat.h>

namespace ov {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

namespace {

/// How long a browser may take to send a whole request.
const auto REQUEST_TIME = std::chrono::seconds(15);
const unsigned MAX_HEADER_BYTES = 8192;

// Changes ASCII letters only, whatever the locale.
std::string lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

}  // namespace

WebConnection::WebConnection(boost::asio::ip::tcp::socket new_socket, WebServer& new_server, int new_id)
    : stream(std::move(new_socket)), server(new_server), id(new_id) {}

void WebConnection::start() { readRequest(); }

int WebConnection::getId() const { return id; }

bool WebConnection::isPlayer() const { return player; }

void WebConnection::setPlayer(bool new_player) { player = new_player; }

void WebConnection::readRequest() {
  // A parser serves for one message, so each request on a kept-alive connection gets a new one.
  // The buffer stays as it is, since it may already hold the start of the next request.
  parser.emplace();
  parser->header_limit(MAX_HEADER_BYTES);
  // A request that brings a body makes the read fail, and the connection is dropped.
  parser->body_limit(0);
  stream.expires_after(REQUEST_TIME);
  http::async_read(stream, buffer, *parser,
                   [self = shared_from_this()](beast::error_code error, std::size_t) {
                     if (error)
                       return self->drop();
                     self->answer(self->parser->get());
                   });
}

void WebConnection::answer(const http::request<http::empty_body>& request) {
  if (websocket::is_upgrade(request) && request.target() == "/ws")
    return upgrade(request);
  // Kept in a member because the asynchronous write uses it after this method has returned.
  response = std::make_shared<http::response<http::string_body>>(http::status::ok, request.version());
  std::string type;
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    response->result(http::status::method_not_allowed);
    response->body() = "Only GET and HEAD are served.\n";
    type = "text/plain";
  } else if (!server.findFile(std::string(request.target()), response->body(), type)) {
    response->result(http::status::not_found);
    response->body() = "Not found.\n";
    type = "text/plain";
  }
  response->set(http::field::content_type, type);
  response->set(http::field::cache_control, "no-store");
  response->set("X-Content-Type-Options", "nosniff");
  response->set("Referrer-Policy", "no-referrer");
  response->set(
      "Content-Security-Policy",
      "default-src 'self'; connect-src 'self'; style-src 'self' 'unsafe-inline'; frame-ancestors 'none'");
  response->keep_alive(request.keep_alive());
  // Sets Content-Length from the body, so it must run before a HEAD answer's body is cleared: HEAD
  // then reports the length that GET would send.
  response->prepare_payload();
  if (request.method() == http::verb::head)
    response->body().clear();
  http::async_write(stream, *response, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error || !self->response->keep_alive())
      return self->drop();
    self->readRequest();
  });
}

// A page of another site may open a WebSocket here, but the browser names that site in Origin. The
// whole string must equal the scheme plus Host, port included; if either header is absent the
// answer is false.
bool WebConnection::originMatches(const http::request<http::empty_body>& request) const {
  auto origin = request.find(http::field::origin);
  auto host = request.find(http::field::host);
  if (origin == request.end() || host == request.end())
    return false;
  std::string wanted = lower(std::string(host->value()));
  std::string offered = lower(std::string(origin->value()));
  return offered == "http://" + wanted || offered == "https://" + wanted;
}

void WebConnection::upgrade(const http::request<http::empty_body>& request) {
  if (!originMatches(request)) {
    server.report("WebServer: Connection %d refused: its Origin is not this host.", id);
    return drop();
  }
  // The WebSocket stream keeps its own timeouts, and the TCP stream's deadline must not run beside
  // them.
  stream.expires_never();
  socket.emplace(std::move(stream));
  socket->set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  socket->read_message_max(WireFormat::MAX_BROWSER_MESSAGE);
  socket->binary(true);
  socket->async_accept(request, [self = shared_from_this()](beast::error_code error) {
    if (error)
      return self->drop();
    self->readMessage();
  });
}

void WebConnection::readMessage() {
  // async_read appends to the buffer, so the last message has to go first.
  buffer.clear();
  socket->async_read(buffer, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error)
      return self->drop();
    self->onMessage();
  });
}

void WebConnection::onMessage() {
  if (finished)
    return;
  BrowserMessage message;
  BrowserDecoder decoder(server.getSettings().columns, server.getSettings().rows);
  auto data = buffer.cdata();
  BrowserDecoder::Result result =
      socket->got_text()
          ? BrowserDecoder::Result::WRONG_VERSION
          : decoder.decode(static_cast<const std::uint8_t*>(data.data()), data.size(), message);
  if (result != BrowserDecoder::Result::OK) {
    server.report("WebServer: Page %d dropped: message refused (%s).", id, BrowserDecoder::describe(result));
    return drop();
  }
  bool hello = message.kind == BrowserMessage::Kind::HELLO;
  // Catches two faults at once: a hello when already joined (true == true), and input before any
  // hello (false == false).
  if (hello == joined) {
    server.report("WebServer: Page %d dropped: %s.", id, hello ? "a second hello" : "input before its hello");
    return drop();
  }
  if (hello) {
    // Set before the call, because a send inside it may drop this connection, and drop() tells the
    // server only of joined pages.
    joined = true;
    server.joined(shared_from_this(), message.token);
  } else if (!player) {
    server.report("WebServer: Page %d dropped: input from a spectator.", id);
    return drop();
  } else {
    server.heard(shared_from_this(), message);
  }
  // The server's calls above may have dropped this connection.
  if (!finished)
    readMessage();
}

void WebConnection::send(std::shared_ptr<const std::string> message) {
  if (finished || closing)
    return;
  // Counted before the pointer is moved away. The total includes the message being written, which
  // leaves the queue only when its write is done.
  queued_bytes += message->size();
  queue.push_back(std::move(message));
  if (queued_bytes > server.getSettings().max_queued_bytes) {
    server.report("WebServer: Page %d dropped: it is not reading (%zu bytes queued).", id, queued_bytes);
    return drop();
  }
  // A WebSocket stream allows one write at a time; if one is under way, its handler goes on to
  // this message.
  if (!writing)
    writeNext();
}

void WebConnection::closeAfter(websocket::close_code code, const std::string& reason) {
  if (finished || closing)
    return;
  // From here on send() ignores new messages, while those already queued still go out before the
  // close.
  closing.emplace(code, reason);
  if (!writing)
    writeNext();
}

void WebConnection::writeNext() {
  if (finished)
    return;
  writing = true;
  // `writing` stays true through the close, so nothing else starts a write.
  if (queue.empty() && closing) {
    socket->async_close(*closing, [self = shared_from_this()](beast::error_code) { self->drop(); });
    return;
  }
  if (queue.empty()) {
    writing = false;
    return;
  }
  socket->async_write(boost::asio::buffer(*queue.front()),
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                        // `finished` is tested before the queue is touched, since drop() empties
                        // it and front() would then have no element.
                        if (error || self->finished)
                          return self->drop();
                        self->queued_bytes -= self->queue.front()->size();
                        self->queue.pop_front();
                        self->writeNext();
                      });
}

void WebConnection::drop() {
  if (finished)
    return;
  // Set first, so that a call coming back here through the server returns at once. Closing the
  // socket below makes the pending operations end with an error, and their handlers let go of the
  // object.
  finished = true;
  queue.clear();
  queued_bytes = 0;
  // The server hears of it before the page does.
  if (joined)
    server.left(this);
  beast::error_code ignored;
  // After an upgrade `stream` has been moved from, and the TCP socket lies under the WebSocket.
  if (socket)
    beast::get_lowest_layer(*socket).socket().close(ignored);
  else
    stream.socket().close(ignored);
}

}  // namespace ov

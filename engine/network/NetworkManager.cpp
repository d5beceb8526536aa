/*
 * Carries length-prefixed messages over stream sockets, both accepted and connected ones.
 * `sockets`, `outgoing` and `incoming` run in parallel, one index naming a connection in all
 * three, and close() shifts the later indices down, so an index may be stale after a call that can
 * close. send() queues what the socket does not take, for later send() or sendQueued() calls to
 * write. genDataEvents() and receive() both rely on wholeMessage(), which gathers bytes until one
 * message is complete.
 */
#include <orvik/network/NetworkManager.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <orvik/core/LogManager.h>
#include <orvik/platform/Socket.h>

namespace ov {

namespace {

// Marks an entry whose socket is closed but which stays listed while close() sends its event.
const int CLOSED_SOCKET = -1;
const int CONNECT_TIMEOUT_MS = 3000;
/// Most bytes gathered from a socket in one read.
const std::size_t GATHER_BYTES = 64 * 1024;

}  // namespace

NetworkManager::NetworkManager() { setType("NetworkManager"); }

// Closes the sockets directly, so no CLOSE events go out and queued bytes are dropped; shutDown()
// is the way to have both handled.
NetworkManager::~NetworkManager() {
  for (int socket : sockets)
    if (socket != CLOSED_SOCKET)
      platform::closeSocket(socket);
  if (isServer())
    platform::closeSocket(server_socket);
}

NetworkManager& NetworkManager::getInstance() {
  static NetworkManager network_manager;
  return network_manager;
}

int NetworkManager::startUp() {
  Manager::startUp();
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "NetworkManager::startUp(): successfully started.");
  return 0;
}

void NetworkManager::shutDown() {
  // Queued bytes get one last attempt while the sockets are still open; what is not taken now is
  // lost with its queue.
  sendQueued();
  accept_failures.end();
  while (!sockets.empty())
    close(0);
  if (isServer())
    platform::closeSocket(server_socket);
  server_socket = -1;
  Manager::shutDown();
  LogManager::getInstance().writeLog(LogLevel::DETAIL, "NetworkManager::shutDown(): successfully stopped.");
}

bool NetworkManager::isValid(std::string event_type) const {
  if (event_type == NETWORK_EVENT || event_type == KEYBOARD_NETWORK_EVENT ||
      event_type == MOUSE_NETWORK_EVENT || event_type == CUSTOM_NETWORK_EVENT)
    return true;
  LogManager::getInstance().writeLog("NetworkManager::isValid(): Error! NetworkManager does not handle %s.",
                                     event_type.c_str());
  return false;
}

int NetworkManager::listen(int port, std::string address) {
  if (isServer()) {
    LogManager::getInstance().writeLog("NetworkManager::listen(): Error! Already set up as server.");
    return -1;
  }
  int socket = platform::openListeningSocket(address, port);
  if (socket < 0) {
    reportSocketError("listen", "listen()");
    return -1;
  }
  server_socket = socket;
  // The port is read back through server_socket, so this must follow the assignment; before it
  // getServerPort() gives -1.
  LogManager::getInstance().writeLog(LogLevel::MILESTONE,
                                     "NetworkManager::listen(): Listening on %s port %d.", address.c_str(),
                                     getServerPort());
  return 0;
}

int NetworkManager::getServerPort() const { return isServer() ? platform::localPort(server_socket) : -1; }

bool NetworkManager::isServer() const { return server_socket != -1; }

// Returns the index of the new connection, -1 when none is waiting or the limit is reached, and -2
// without a server or on a socket error.
int NetworkManager::accept() {
  LogManager& log_manager = LogManager::getInstance();
  if (!isServer()) {
    log_manager.writeLog("NetworkManager::accept(): Error! Not setup as server.");
    return -2;
  }
  int socket = platform::acceptSocket(server_socket);
  // Read at once, before another call can replace the last error; it has a meaning only when
  // `socket` is negative.
  int code = platform::lastSocketError();
  if (socket < 0 && !platform::wouldBlock(code)) {
    if (accept_failures.happens(code))
      reportSocketError("accept", "accept()");
    return -2;
  }
  accept_failures.quiet();
  if (socket < 0) {
    log_manager.writeLog(LogLevel::TRACE, "NetworkManager::accept(): No new connection. Not blocking.");
    return -1;
  }
  // The connection is already accepted here, so refusing it means closing it. Those made by
  // connect() count towards the limit too.
  if (getNumConnected() >= max_sockets) {
    log_manager.writeLog(LogLevel::MILESTONE,
                         "NetworkManager::accept(): Warning! accept() connection, but at limit (%d).",
                         max_sockets);
    log_manager.writeLog(LogLevel::MILESTONE, "\tUse NM.setMaxSockets() to change.");
    platform::closeSocket(socket);
    return -1;
  }
  log_manager.writeLog(LogLevel::MILESTONE, "NetworkManager::accept(): New connection.");
  int sock_index = getNumConnected();
  // All three vectors grow before the event is sent, so that a handler can use the new index at
  // once.
  sockets.push_back(socket);
  outgoing.emplace_back();
  incoming.emplace_back();
  sendEvent(NetworkEventLabel::ACCEPT, sock_index, 0);
  return sock_index;
}

int NetworkManager::connect(std::string address, int port) {
  int socket = platform::connectSocket(address, port, CONNECT_TIMEOUT_MS);
  if (socket < 0) {
    reportSocketError("connect", "connect()");
    return -1;
  }
  LogManager::getInstance().writeLog(
      LogLevel::MILESTONE, "NetworkManager::connect(): Connected to %s port %d.", address.c_str(), port);
  // No event is sent for an outgoing connection; the caller learns its index from the return
  // value.
  sockets.push_back(socket);
  outgoing.emplace_back();
  incoming.emplace_back();
  return getNumConnected() - 1;
}

int NetworkManager::getNumConnected() const { return static_cast<int>(sockets.size()); }

int NetworkManager::isData(int sock_index) const {
  if (!isConnected(sock_index)) {
    LogManager::getInstance().writeLog("NetworkManager::isData(): Error! Sock index %d not connected.",
                                       sock_index);
    return -1;
  }
  int waiting = platform::bytesReadable(sockets[sock_index]);
  if (waiting < 0) {
    reportSocketError("isData", "ioctl()/ioctlsocket()");
    return -1;
  }
  // An earlier genDataEvents() or receive() may have moved part of a message into `incoming`, so
  // both places are counted, prefix included.
  return waiting + static_cast<int>(incoming[sock_index].size());
}

// Returns 1 when an event was sent, 0 when there is no whole message or no connection, -1 on a
// socket error or a bad length. The message stays in `incoming` until receive() takes it, so
// another call before that announces it again.
int NetworkManager::genDataEvents(int sock_index) {
  if (!isConnected(sock_index))
    return 0;
  int length = wholeMessage(sock_index, "genDataEvents");
  if (length <= 0)
    return length;
  LogManager::getInstance().writeLog(
      LogLevel::TRACE, "NetworkManager::genDataEvents(): have full message (%d bytes).", length);
  sendEvent(NetworkEventLabel::DATA, sock_index, length);
  return 1;
}

int NetworkManager::send(int sock_index, const std::string& body) {
  LogManager& log_manager = LogManager::getInstance();
  if (!isConnected(sock_index)) {
    log_manager.writeLog("NetworkManager::send(): Error! Sock index %d not connected.", sock_index);
    return -1;
  }
  // The body must leave room for the prefix: with a prefix of 4 bytes, a limit of 100 allows 96.
  // setMaxMessageSize() keeps the difference from going below 0.
  if (body.size() > static_cast<size_t>(max_message_size - LENGTH_BYTES)) {
    log_manager.writeLog("NetworkManager::send(): Error! Message of %zu bytes over the limit (%d).",
                         body.size() + LENGTH_BYTES, max_message_size);
    return -1;
  }
  // The length includes the prefix itself, so an empty body is sent as LENGTH_BYTES, the least
  // that wholeMessage() accepts. It goes out in the machine's own byte order, as it is read there.
  int32_t length = static_cast<int32_t>(body.size()) + LENGTH_BYTES;
  std::string message(reinterpret_cast<const char*>(&length), LENGTH_BYTES);
  message += body;
  // Older bytes must go first, or this message would land in the middle of another. On false the
  // connection has been closed, and the index no longer stands for it.
  if (!writeQueued(sock_index))
    return -1;
  std::string& queue = outgoing[sock_index];
  int written = 0;
  if (queue.empty()) {
    written = platform::sendSome(sockets[sock_index], message.data(), length);
    if (written < 0) {
      // Nothing of this message is queued, so the connection stays open here, unlike in
      // writeQueued(), whose queue can begin in mid-message.
      reportSocketError("send", "send()");
      return -1;
    }
  }
  std::size_t left = static_cast<std::size_t>(length - written);
  if (left == 0)
    return 0;
  // Dropping only the rest would leave the peer waiting for bytes that never come, so the whole
  // connection is closed.
  if (queue.size() + left > static_cast<std::size_t>(max_queued_bytes)) {
    log_manager.writeLog(
        "NetworkManager::send(): Error! Connection %d is not reading: %zu bytes would wait to be sent, over "
        "the limit (%d). Closing connection %d.",
        sock_index, queue.size() + left, max_queued_bytes, sock_index);
    close(sock_index);
    return -1;
  }
  // If the socket took 600 bytes of 1000, the 400 from offset 600 are queued.
  queue.append(message, static_cast<std::size_t>(written), left);
  return 0;
}

void NetworkManager::sendQueued() {
  int sock_index = 0;
  while (sock_index < getNumConnected())
    if (writeQueued(sock_index))
      sock_index++;
}

bool NetworkManager::writeQueued(int sock_index) {
  // An entry marked as closed counts as done, so that sendQueued(), when called from a CLOSE
  // handler, steps past it.
  if (!isConnected(sock_index))
    return true;
  std::string& queue = outgoing[sock_index];
  if (queue.empty())
    return true;
  int size = static_cast<int>(std::min<std::size_t>(queue.size(), INT32_MAX));
  int written = platform::sendSome(sockets[sock_index], queue.data(), size);
  if (written < 0) {
    reportSocketError("send", "send()");
    closeCutShort(sock_index);
    return false;
  }
  queue.erase(0, static_cast<std::size_t>(written));
  return true;
}

// Part of a message may already be out, and the peer would take whatever followed as the rest of
// it, so the connection cannot go on.
void NetworkManager::closeCutShort(int sock_index) {
  LogManager::getInstance().writeLog("NetworkManager::send(): Message cut short. Closing connection %d.",
                                     sock_index);
  close(sock_index);
}

int NetworkManager::getQueuedBytes(int sock_index) const {
  if (!isConnected(sock_index))
    return -1;
  return static_cast<int>(outgoing[sock_index].size());
}

// Returns the full length with the prefix, while `body` gets only what follows it. An empty
// message therefore returns LENGTH_BYTES, and 0 means that none is complete yet; `body` is then
// left alone.
int NetworkManager::receive(int sock_index, std::string& body) {
  if (!isConnected(sock_index)) {
    LogManager::getInstance().writeLog("NetworkManager::receive(): Error! Sock index %d not connected.",
                                       sock_index);
    return -1;
  }
  int length = wholeMessage(sock_index, "receive");
  if (length <= 0)
    return length;
  std::string& message = incoming[sock_index];
  body.assign(message, LENGTH_BYTES, std::string::npos);
  // gather() never reads past the end of the current message, so clearing loses nothing of the
  // next one, which is still in the socket.
  message.clear();
  // clear() keeps the capacity, so a buffer grown by a large message is given up, while a small
  // one is kept for reuse.
  if (message.capacity() > GATHER_BYTES)
    message.shrink_to_fit();
  return length;
}

int NetworkManager::close(int sock_index) {
  if (sock_index < 0 || sock_index >= getNumConnected()) {
    LogManager::getInstance().writeLog("NetworkManager::close(): sock_index (%d) out of range.", sock_index);
    return -1;
  }
  int socket = sockets[sock_index];
  // Marked rather than removed, so that handlers of the CLOSE event still find it listed
  // and may close other connections meanwhile.
  sockets[sock_index] = CLOSED_SOCKET;
  if (platform::closeSocket(socket) != 0)
    reportSocketError("close", "close()");
  sendEvent(NetworkEventLabel::CLOSE, sock_index, 0);
  // Searched again because handlers may have closed connections and shifted the indices. When
  // closes nest, each call removes the first marked entry, so in the end as many are gone as were
  // closed.
  auto closed = std::find(sockets.begin(), sockets.end(), CLOSED_SOCKET);
  if (closed != sockets.end()) {
    // The queues are erased first, as their position is worked out from `closed`, which erasing
    // from `sockets` invalidates.
    outgoing.erase(outgoing.begin() + (closed - sockets.begin()));
    incoming.erase(incoming.begin() + (closed - sockets.begin()));
    sockets.erase(closed);
  }
  return 0;
}

void NetworkManager::setMaxSockets(int new_max_sockets) { max_sockets = new_max_sockets; }

int NetworkManager::getMaxSockets() const { return max_sockets; }

int NetworkManager::setMaxMessageSize(int new_max_message_size) {
  if (new_max_message_size < LENGTH_BYTES) {
    LogManager::getInstance().writeLog("NetworkManager::setMaxMessageSize(): Error! Size %d below %d.",
                                       new_max_message_size, LENGTH_BYTES);
    return -1;
  }
  // Applies to a message already partly gathered too, since wholeMessage() checks the length on
  // every call.
  max_message_size = new_max_message_size;
  return 0;
}

int NetworkManager::getMaxMessageSize() const { return max_message_size; }

int NetworkManager::setMaxQueuedBytes(int new_max_queued_bytes) {
  // 0 is allowed: a connection is then closed as soon as its socket does not take a message whole.
  if (new_max_queued_bytes < 0) {
    LogManager::getInstance().writeLog("NetworkManager::setMaxQueuedBytes(): Error! Limit %d below 0.",
                                       new_max_queued_bytes);
    return -1;
  }
  max_queued_bytes = new_max_queued_bytes;
  return 0;
}

int NetworkManager::getMaxQueuedBytes() const { return max_queued_bytes; }

// False also for an entry marked as closed, which getNumConnected() counts until close() removes
// it.
bool NetworkManager::isConnected(int sock_index) const {
  return sock_index >= 0 && sock_index < getNumConnected() && sockets[sock_index] != CLOSED_SOCKET;
}

// Returns the length with prefix once a message is complete in `incoming`, 0 while bytes are
// lacking or when the peer has hung up, and -1 on an error. After 0 or -1 the connection may be
// gone, so callers return without using the index again.
int NetworkManager::wholeMessage(int sock_index, const char* operation) {
  if (!gather(sock_index, LENGTH_BYTES, operation))
    return -1;
  // Stays valid through the second gather(), which resizes the string but not `incoming`; after
  // close() it must not be used.
  const std::string& message = incoming[sock_index];
  if (message.size() < LENGTH_BYTES) {
    closeIfEnded(sock_index, operation);
    return 0;
  }
  int32_t length = 0;
  std::memcpy(&length, message.data(), LENGTH_BYTES);
  // Tested before the body is gathered, so the limit also bounds the buffer. With a wrong length
  // the start of the next message cannot be found, hence the close.
  if (length < LENGTH_BYTES || length > max_message_size) {
    LogManager::getInstance().writeLog(
        "NetworkManager::%s(): Error! Message length %d out of range (%d to %d). Closing connection %d.",
        operation, length, LENGTH_BYTES, max_message_size, sock_index);
    close(sock_index);
    return -1;
  }
  if (!gather(sock_index, static_cast<std::size_t>(length), operation))
    return -1;
  // The hang-up is looked for only when bytes are lacking, so a message that arrived whole is
  // still delivered after the peer has gone.
  if (message.size() < static_cast<std::size_t>(length)) {
    closeIfEnded(sock_index, operation);
    return 0;
  }
  return length;
}

// True does not mean that `size` bytes are there, only that no socket error occurred; the caller
// compares the size itself.
bool NetworkManager::gather(int sock_index, std::size_t size, const char* operation) {
  std::string& message = incoming[sock_index];
  int socket = sockets[sock_index];
  while (message.size() < size) {
    std::size_t had = message.size();
    // Grows by at most GATHER_BYTES a read, so memory follows the bytes that arrive and not the
    // length the prefix claims.
    message.resize(had + std::min(size - had, GATHER_BYTES));
    int got = platform::receiveSome(socket, message.data() + had, static_cast<int>(message.size() - had));
    // Cuts off the part that was not filled, so that the next call goes on right after the last
    // byte received; an error counts as 0 bytes.
    message.resize(had + static_cast<std::size_t>(std::max(got, 0)));
    if (got > 0)
      continue;
    // An ended connection is no error here: closeIfEnded() closes it and logs that the peer did
    // so.
    if (got == 0 || platform::wouldBlock(platform::lastSocketError()) || platform::peerHasHungUp(socket))
      return true;
    reportSocketError(operation, "recv()");
    return false;
  }
  return true;
}

void NetworkManager::closeIfEnded(int sock_index, const char* operation) {
  if (!platform::peerHasHungUp(sockets[sock_index]))
    return;
  LogManager::getInstance().writeLog(
      LogLevel::MILESTONE, "NetworkManager::%s(): Connection %d closed by peer.", operation, sock_index);
  // A message cut off by the hang-up is discarded with its buffer.
  close(sock_index);
}

void NetworkManager::sendEvent(NetworkEventLabel label, int sock_index, int bytes) const {
  // The event lives on the stack, so handlers must not keep the pointer. Its byte count is 0
  // except for DATA, where it includes the prefix.
  EventNetwork event(label);
  event.setSocketIndex(sock_index);
  event.setBytes(bytes);
  onEvent(&event);
}

void NetworkManager::reportSocketError(const char* operation, const char* call) const {
  // Fetched before anything is logged, since writing the log could change the last error.
  int code = platform::lastSocketError();
  LogManager& log_manager = LogManager::getInstance();
  log_manager.writeLog("NetworkManager::%s(): Error! %s returned:", operation, call);
  log_manager.writeLog("\t%d - %s", code, platform::socketErrorText(code).c_str());
}

}  // namespace ov

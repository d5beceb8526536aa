#ifndef OV_NETWORK_MANAGER_H
#define OV_NETWORK_MANAGER_H

#include <cstddef>
#include <string>
#include <vector>

#include <orvik/core/EventNetwork.h>
#include <orvik/core/Manager.h>
#include <orvik/core/RepeatedWarning.h>

namespace ov {

/// Bytes of the length field that starts every message.
const int LENGTH_BYTES = 4;
const int DEFAULT_MAX_MESSAGE_SIZE = 64 * 1024;
const int DEFAULT_MAX_QUEUED_BYTES = 1024 * 1024;

/// The engine's optional socket service, polled by the game loop and never blocking it.
/// Connections come from `accept` on the socket set up by `listen`, or from `connect`; each is
/// named by its index in the order it was added (closing one moves the later ones down).
/// A message is a 4-byte length in native byte order, counting itself, followed by the body.
/// Objects registered for "ov-network" hear of accepted and closed connections and of whole
/// messages waiting; a handler of a DATA event takes the message off with `receive`. A message
/// is gathered from what arrives, frame after frame, in a buffer of its connection, so that one
/// longer than the socket's own buffer still arrives whole.
///
/// Sending never waits: what a peer's connection cannot take at once is queued, in order, and
/// written as the peer reads, by every later send and once per frame by the game loop. A peer
/// that lets more than the queue's limit pile up is not reading, and its connection is closed.
class NetworkManager : public Manager {
 public:
  /// The one network manager, created on first use.
  static NetworkManager& getInstance();

  /// Closes what is still open, quietly.
  ~NetworkManager() override;

  /// 0: there is nothing to initialise.
  int startUp() override;

  /// Closes every connection (a CLOSE event each) and the listening socket.
  void shutDown() override;

  /// True for the four network event types; any other type is refused with a log line.
  bool isValid(std::string event_type) const override;

  /// Listens for connections on the dotted IPv4 `address` and `port` (0: a free port chosen by
  /// the system); 0, or -1 when already a server or the socket cannot be set up.
  int listen(int port = 0, std::string address = "127.0.0.1");

  /// The port the listening socket is bound to, -1 when not a server.
  int getServerPort() const;

  /// True once `listen` has set up a listening socket.
  bool isServer() const;

  /// Takes one pending connection and sends ACCEPT; the new connection's index, -1 when none
  /// was pending or the limit refused it, -2 when not a server or on error. An error that
  /// comes again call after call (no descriptor left) is written once, then counted.
  int accept();

  /// Connects to a server, waiting a moment at most; the new connection's index, or -1.
  int connect(std::string address, int port);

  /// How many connections are open; a connection's index is below this.
  int getNumConnected() const;

  /// Bytes waiting on the connection, those already gathered included; -1 when it is not
  /// connected or on error.
  int isData(int sock_index) const;

  /// Sends DATA when a whole message waits on the connection: 1 when sent, 0 when none waits,
  /// -1 on error. A length field below 4 or above the maximum message size closes the
  /// connection; so does a peer that has closed its end or reset the connection once no whole
  /// message is left, even in the middle of one that can no longer be finished.
  int genDataEvents(int sock_index);

  /// Sends `body` as one message, or queues what the connection cannot take now; 0, or -1
  /// when it is too long or cannot be written. A message cut short would break the framing, so
  /// the connection is closed when writing fails part-way, and when the bytes waiting to be
  /// sent would pass the limit (logged).
  int send(int sock_index, const std::string& body);

  /// Writes, without waiting, what is queued for every connection; the game loop calls it
  /// once per frame. A connection that fails is closed.
  void sendQueued();

  /// Bytes queued on the connection and not yet written to it, -1 when it is not connected.
  int getQueuedBytes(int sock_index) const;

  /// Takes exactly one whole message off the connection, giving its body; its length in
  /// bytes, 0 when no whole message waits, -1 on error (a bad length closes the connection).
  int receive(int sock_index, std::string& body);

  /// Closes the connection and sends CLOSE while it is still listed; 0, or -1 for an index
  /// out of range.
  int close(int sock_index);

  /// Most connections that `accept` lets in at once.
  ///@{
  void setMaxSockets(int new_max_sockets);
  int getMaxSockets() const;
  ///@}

  /// Longest message, length field included, that is received or sent; a size below 4 is
  /// refused with -1 and the old size kept.
  ///@{
  int setMaxMessageSize(int new_max_message_size);
  int getMaxMessageSize() const;
  ///@}

  /// Most bytes queued on one connection before it counts as not reading; a negative limit is
  /// refused with -1 and the old limit kept.
  ///@{
  int setMaxQueuedBytes(int new_max_queued_bytes);
  int getMaxQueuedBytes() const;
  ///@}

 private:
  NetworkManager();
  bool isConnected(int sock_index) const;
  /// The length of the connection's next message once all of it has been gathered, 0 while
  /// it has not, -1 on error or for a bad length (the connection is then closed).
  int wholeMessage(int sock_index, const char* operation);
  /// Moves what has arrived into the connection's buffer until it holds `size` bytes; false,
  /// with a log line, when reading fails.
  bool gather(int sock_index, std::size_t size, const char* operation);
  /// Writes what the connection takes of its queue; false when writing failed and the
  /// connection was closed.
  bool writeQueued(int sock_index);
  void closeCutShort(int sock_index);
  void closeIfEnded(int sock_index, const char* operation);
  void sendEvent(NetworkEventLabel label, int sock_index, int bytes) const;
  void reportSocketError(const char* operation, const char* call) const;

  int server_socket = -1;
  std::vector<int> sockets;
  /// For each connection, the bytes not yet written to it.
  std::vector<std::string> outgoing;
  /// For each connection, what has arrived of its next message.
  std::vector<std::string> incoming;
  RepeatedWarning accept_failures{"NetworkManager::accept(): Error! accept() failed %d times (error %d)."};
  int max_sockets = 1;
  int max_message_size = DEFAULT_MAX_MESSAGE_SIZE;
  int max_queued_bytes = DEFAULT_MAX_QUEUED_BYTES;
};

}  // namespace ov

#endif

#ifndef OV_SOCKET_H
#define OV_SOCKET_H

#include <string>

namespace ov {

/// POSIX stream sockets as the engine needs them: every socket handed out is non-blocking.
/// A function that fails returns -1 and leaves the reason in `lastSocketError()`.
namespace platform {

/// A socket bound to the dotted IPv4 `address` and `port` (0: any free port) and listening.
int openListeningSocket(const std::string& address, int port);

/// A socket connected to the dotted IPv4 `address` and `port`, waiting at most `timeout_ms`
/// for the connection to be made.
int connectSocket(const std::string& address, int port, int timeout_ms);

/// A pending connection of a listening socket; when none is pending, -1 with an error for
/// which `wouldBlock` is true.
int acceptSocket(int listening);

/// The local port the socket is bound to.
int localPort(int socket);

/// How many bytes can be read at once (FIONREAD).
int bytesReadable(int socket);

/// Copies up to `size` waiting bytes into `buffer`, leaving them on the socket; the count
/// copied, 0 when the peer has closed and nothing is left.
int peekSocket(int socket, void* buffer, int size);

/// Whether the peer has closed its end or reset the connection, so that nothing more will
/// arrive beyond what is already waiting.
bool peerHasHungUp(int socket);

/// Takes up to `size` waiting bytes off the socket without waiting; the count taken, 0 when
/// the peer has closed and nothing is left, -1 on failure (`wouldBlock` when none waits).
int receiveSome(int socket, void* buffer, int size);

/// Takes up to `size` bytes off the socket, as many as are there; the count taken, which is
/// short of `size` when the data ran out or reading failed.
int receiveSocket(int socket, void* buffer, int size);

/// Writes all `size` bytes, waiting at most `timeout_ms` in all for room when the peer is
/// slow to read; the count written, short of `size` on failure or time-out.
int sendSocket(int socket, const void* buffer, int size, int timeout_ms);

/// Writes as many of the `size` bytes as the socket takes at once, without waiting; the count
/// written, 0 when its buffers are full, -1 on failure.
int sendSome(int socket, const void* buffer, int size);

/// 0, or -1 when the handle was not an open socket.
int closeSocket(int socket);

/// The error code of the last failed socket call of this thread.
int lastSocketError();

/// Whether the error only means that the call would have had to wait.
bool wouldBlock(int code);

/// The system's text for an error code.
std::string socketErrorText(int code);

}  // namespace platform
}  // namespace ov

#endif

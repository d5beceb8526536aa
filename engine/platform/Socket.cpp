/*
 * Opens, connects, reads, writes and closes IPv4 TCP sockets without blocking, except for
 * connectSocket and sendSocket, which wait with poll up to a deadline. Sockets made here are
 * non-blocking from birth, so "not ready" comes back as an error code that wouldBlock recognises.
 * Failures are left in errno, which lastSocketError returns, so it must be read before another
 * call overwrites it.
 */
#include <orvik/platform/Socket.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace ov {
namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Takes numeric IPv4 addresses, not host names. inet_pton sets no errno for malformed text, so
// EINVAL is set here for a bad address and a bad port alike.
bool makeAddress(const std::string& address, int port, sockaddr_in& result) {
  std::memset(&result, 0, sizeof(result));
  result.sin_family = AF_INET;
  result.sin_port = htons(static_cast<uint16_t>(port));
  if (port < 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &result.sin_addr) != 1) {
    errno = EINVAL;
    return false;
  }
  return true;
}

int newStreamSocket() { return ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

/// Closes the socket and returns -1, keeping the error that made it useless.
int discard(int socket) {
  // close can overwrite errno, and the caller needs the earlier error.
  int code = errno;
  ::close(socket);
  errno = code;
  return -1;
}

/// Waits until the socket is ready for `events` or the deadline passes; false on time-out
/// (ETIMEDOUT) or failure.
bool waitFor(int socket, short events, SteadyClock::time_point deadline) {
  // The time left is worked out afresh on each call, so repeated waits share one deadline. Once it
  // has passed, poll gets 0 and just looks. Being ready can also mean an error on the socket,
  // which the next call on it reveals.
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
  pollfd entry{socket, events, 0};
  int ready = ::poll(&entry, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
  if (ready == 0)
    errno = ETIMEDOUT;
  return ready > 0;
}

SteadyClock::time_point deadlineAfter(int timeout_ms) {
  return SteadyClock::now() + std::chrono::milliseconds(timeout_ms);
}

}  // namespace

int openListeningSocket(const std::string& address, int port) {
  sockaddr_in local;
  if (!makeAddress(address, port, local))
    return -1;
  int listening = newStreamSocket();
  if (listening < 0)
    return -1;
  // Lets a restarted program bind its port while old connections on it are still in TIME_WAIT.
  int reuse = 1;
  if (::setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse)) != 0 ||
      ::bind(listening, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
      ::listen(listening, SOMAXCONN) != 0)
    return discard(listening);
  return listening;
}

int connectSocket(const std::string& address, int port, int timeout_ms) {
  sockaddr_in remote;
  if (!makeAddress(address, port, remote))
    return -1;
  int connected = newStreamSocket();
  if (connected < 0)
    return -1;
  if (::connect(connected, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) == 0)
    return connected;
  // EINPROGRESS is the normal answer of a non-blocking connect; the socket becomes writable when
  // the attempt ends, well or badly.
  if (errno != EINPROGRESS || !waitFor(connected, POLLOUT, deadlineAfter(timeout_ms)))
    return discard(connected);
  // Writable does not mean connected: a refused attempt wakes poll too, and its error is fetched
  // from SO_ERROR and moved into errno.
  int code = 0;
  socklen_t code_size = sizeof(code);
  if (::getsockopt(connected, SOL_SOCKET, SO_ERROR, &code, &code_size) != 0)
    return discard(connected);
  if (code != 0) {
    errno = code;
    return discard(connected);
  }
  return connected;
}

// On Linux an accepted socket does not inherit the listener's non-blocking mode, so the flags are
// given again.
int acceptSocket(int listening) {
  return ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

// Tells which port the system chose after binding to port 0; ntohs turns it back from network byte
// order.
int localPort(int socket) {
  sockaddr_in local;
  socklen_t size = sizeof(local);
  if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size) != 0)
    return -1;
  return ntohs(local.sin_port);
}

int bytesReadable(int socket) {
  int count = 0;
  if (::ioctl(socket, FIONREAD, &count) != 0)
    return -1;
  return count;
}

int peekSocket(int socket, void* buffer, int size) {
  return static_cast<int>(::recv(socket, buffer, static_cast<size_t>(size), MSG_PEEK | MSG_DONTWAIT));
}

// Notices a peer's close even while unread bytes are waiting. POLLHUP and POLLERR are reported
// without being asked for.
bool peerHasHungUp(int socket) {
  pollfd entry{socket, POLLRDHUP, 0};
  return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

int receiveSome(int socket, void* buffer, int size) {
  return static_cast<int>(::recv(socket, buffer, static_cast<size_t>(size), MSG_DONTWAIT));
}

// Gathers what has already arrived, up to `size`. No data yet, a closed peer and an error all just
// end the loop, so a result of 0 does not tell them apart.
int receiveSocket(int socket, void* buffer, int size) {
  char* into = static_cast<char*>(buffer);
  int taken = 0;
  while (taken < size) {
    ssize_t got = ::recv(socket, into + taken, static_cast<size_t>(size - taken), MSG_DONTWAIT);
    if (got <= 0)
      break;
    taken += static_cast<int>(got);
  }
  return taken;
}

// One deadline covers the whole buffer, not each wait. The count returned may be short: if 600 of
// 1000 bytes go out before the time ends, the result is 600.
int sendSocket(int socket, const void* buffer, int size, int timeout_ms) {
  const char* from = static_cast<const char*>(buffer);
  auto deadline = deadlineAfter(timeout_ms);
  int sent = 0;
  while (sent < size) {
    // MSG_NOSIGNAL makes a closed peer show as an EPIPE error instead of a SIGPIPE, whose default
    // action ends the process.
    ssize_t put = ::send(socket, from + sent, static_cast<size_t>(size - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (put > 0)
      sent += static_cast<int>(put);
    else if (put == 0 || !wouldBlock(errno) || !waitFor(socket, POLLOUT, deadline))
      break;
  }
  return sent;
}

int sendSome(int socket, const void* buffer, int size) {
  ssize_t put = ::send(socket, buffer, static_cast<size_t>(size), MSG_NOSIGNAL | MSG_DONTWAIT);
  if (put >= 0)
    return static_cast<int>(put);
  // A full send buffer is no failure: 0 tells the caller to try again later, -1 that the send
  // failed.
  return wouldBlock(errno) ? 0 : -1;
}

int closeSocket(int socket) { return ::close(socket) == 0 ? 0 : -1; }

int lastSocketError() { return errno; }

// POSIX allows the two codes to differ, so both are tested.
bool wouldBlock(int code) { return code == EAGAIN || code == EWOULDBLOCK; }

std::string socketErrorText(int code) { return std::strerror(code); }

}  // namespace platform
}  // namespace ov

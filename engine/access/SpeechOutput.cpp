/*
 * Runs the blocking calls of the speech client library on a detached worker thread, which shares a
 * `State` with the game's side. The worker connects, then takes one request at a time with `next`
 * and sends it with `speak`, without holding the mutex during library calls. It marks the start of
 * such work in `sending_since`, and the game's side compares that with the limit in `say` and
 * `finish` to cut off a stalled service. Once `gone` is set, no further request is taken.
 */
#include <orvik/access/SpeechOutput.h>

#include <libspeechd.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

namespace ov {

namespace {

/// Whether a service may listen at the address: a Unix socket's file must be there. The library
/// loses a little memory on every connection that fails, so a service plainly not running is
/// not asked.
bool mayListen(const SPDConnectionAddress& address) {
  // Only a Unix socket has a file to look for; other kinds of address are left for the connection
  // attempt to settle.
  if (address.method != SPD_METHOD_UNIX_SOCKET)
    return true;
  struct stat status {};
  return address.unix_socket_name && stat(address.unix_socket_name, &status) == 0 && S_ISSOCK(status.st_mode);
}

using Clock = std::chrono::steady_clock;

const char* const NOT_RUNNING = "AnnounceManager: Speech Dispatcher is not running; announcements are not spoken.";
const char* const STALLED =
    "AnnounceManager: Warning! Speech Dispatcher did not answer for 1000 ms; announcements are no longer spoken.";
const char* const FAILED =
    "AnnounceManager: Warning! Speech Dispatcher refused an announcement; announcements are no longer spoken.";

struct Request {
  std::string text;
  bool interrupt;
};

/// A write to a socket that the service closed must fail, not end the process.
void ignoreBrokenPipeInThisThread() {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  // The mask belongs to the calling thread, so the rest of the game keeps its own SIGPIPE
  // handling; here a write to a closed socket returns an error instead.
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

}  // namespace

struct SpeechOutput::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Request> queue;
  std::vector<Report> reports;
  bool stopping = false;
  bool gone = false;      // the service is not there, or was cut off
  bool finished = false;  // the worker has returned
  // True from taking a request, or starting to connect, until the library calls return;
  // `sending_since` has a meaning only while this is true.
  bool sending = false;
  Clock::time_point sending_since;
  // The connection's descriptor, -1 until connected. It is kept here so that another thread can
  // shut it down.
  int socket = -1;

  void run();
  SPDConnection* connect();
  bool next(Request& request);
  void speak(SPDConnection* connection, const Request& request);
  // Drops what is queued and leaves `line` as a warning. Mutex held.
  void giveUp(const char* line);
  /// Cuts off a service that has held a request too long; whether it did. Mutex held.
  bool cutOffStall();
};

void SpeechOutput::State::run() {
  ignoreBrokenPipeInThisThread();
  SPDConnection* connection = connect();
  if (connection) {
    Request request;
    while (next(request))
      speak(connection, request);
    spd_close(connection);
  }
  std::lock_guard<std::mutex> lock(mutex);
  finished = true;
  wake.notify_all();
}

SPDConnection* SpeechOutput::State::connect() {
  {
    // Connecting counts as sending, so a slow connection is subject to the same time limit as a
    // request.
    std::lock_guard<std::mutex> lock(mutex);
    sending = true;
    sending_since = Clock::now();
  }
  char* error = nullptr;
  SPDConnectionAddress* address = spd_get_default_address(&error);
  std::free(error);
  error = nullptr;
  SPDConnection* connection = nullptr;
  if (address && mayListen(*address))
    connection = spd_open2("orvik", "announcements", nullptr, SPD_MODE_SINGLE, address, 0, &error);
  std::free(error);
  if (address)
    SPDConnectionAddress__free(address);
  std::lock_guard<std::mutex> lock(mutex);
  sending = false;
  if (!connection) {
    gone = true;
    reports.push_back({NOT_RUNNING, false});
  } else {
    // If the limit passed while connecting, `gone` is already set, and `next` ends the worker's
    // loop at its first call.
    socket = connection->socket;
  }
  return connection;
}

bool SpeechOutput::State::next(Request& request) {
  std::unique_lock<std::mutex> lock(mutex);
  wake.wait(lock, [this] { return gone || stopping || !queue.empty(); });
  // Stopping alone does not end the loop: texts still queued are handed out first, and false comes
  // once the queue is empty.
  if (gone || queue.empty())
    return false;
  request = queue.front();
  queue.pop_front();
  // Set under the same lock as the removal, so `drain` cannot see an empty queue and an idle
  // worker while a text is in hand.
  sending = true;
  sending_since = Clock::now();
  return true;
}

void SpeechOutput::State::speak(SPDConnection* connection, const Request& request) {
  // An interrupting request first silences the current speech; if that fails, the text is not sent
  // and the request counts as refused.
  bool spoken = (!request.interrupt || spd_cancel(connection) == 0) &&
                spd_say(connection, SPD_TEXT, request.text.c_str()) >= 0;
  std::lock_guard<std::mutex> lock(mutex);
  sending = false;
  // After a cut-off the pending call fails because its socket was shut down; checking `gone`
  // avoids a second warning for it.
  if (!spoken && !gone)
    giveUp(FAILED);
  wake.notify_all();
}

void SpeechOutput::State::giveUp(const char* line) {
  gone = true;
  queue.clear();
  reports.push_back({line, true});
  wake.notify_all();
}

bool SpeechOutput::State::cutOffStall() {
  if (gone || !sending || Clock::now() - sending_since < STALL_LIMIT)
    return false;
  // Shutting the socket down wakes a worker blocked on it. The descriptor is not closed here, as
  // the worker still uses it and closes the connection itself.
  if (socket >= 0)
    shutdown(socket, SHUT_RDWR);
  giveUp(STALLED);
  return true;
}

SpeechOutput::SpeechOutput() : state(std::make_shared<State>()) {
  // The thread holds its own reference, so the state outlives this object when the worker is still
  // held in a library call.
  std::shared_ptr<State> shared = state;
  std::thread([shared] { shared->run(); }).detach();
}

SpeechOutput::~SpeechOutput() { finish(); }

void SpeechOutput::finish() {
  std::unique_lock<std::mutex> lock(state->mutex);
  if (state->stopping)
    return;
  state->stopping = true;
  state->wake.notify_all();
  // Each wait ends when the worker has finished, or a request it holds has stalled and is cut off.
  for (int round = 0; round < 3 && !state->finished; round++) {
    // Waiting releases the mutex, which the worker needs to take its next request. Three rounds of
    // 1000 ms bound the whole wait to about 3 seconds.
    state->wake.wait_for(lock, STALL_LIMIT, [this] { return state->finished; });
    state->cutOffStall();
  }
}

void SpeechOutput::say(const std::string& text, bool interrupt) {
  std::lock_guard<std::mutex> lock(state->mutex);
  // The stall check runs first, as this is where a hung service is noticed during play.
  if (state->cutOffStall() || state->gone || state->stopping)
    return;
  // Only waiting texts are removed here; the one being spoken is cancelled when the worker reaches
  // this request.
  if (interrupt)
    state->queue.clear();
  if (state->queue.size() >= QUEUE_LIMIT)
    state->queue.pop_front();
  state->queue.push_back({text, interrupt});
  state->wake.notify_all();
}

std::vector<SpeechOutput::Report> SpeechOutput::takeReports() {
  std::lock_guard<std::mutex> lock(state->mutex);
  std::vector<Report> taken;
  taken.swap(state->reports);
  return taken;
}

bool SpeechOutput::drain(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(state->mutex);
  // `wait_for` returns the condition's final value, so the negation gives true when work was still
  // left at the limit.
  return !state->wake.wait_for(lock, limit, [this] {
    return state->gone || state->finished || (state->queue.empty() && !state->sending);
  });
}

}  // namespace ov

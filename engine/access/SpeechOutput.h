#ifndef OV_SPEECH_OUTPUT_H
#define OV_SPEECH_OUTPUT_H

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace ov {

/// Speaks announcements through Speech Dispatcher (its client library, at the address that
/// SPEECHD_ADDRESS names or else the desktop's own) from a thread of its own, so that the
/// game loop never waits for the service. Texts wait in a bounded queue; when it is full the
/// oldest waiting text is dropped. A service that leaves a request unanswered for
/// STALL_LIMIT is cut off, and nothing more is spoken.
class SpeechOutput {
 public:
  /// How long the service may take to answer one request, in real time.
  static constexpr std::chrono::milliseconds STALL_LIMIT{1000};
  /// How many texts may wait to be spoken.
  static const std::size_t QUEUE_LIMIT = 32;

  /// Starts the worker thread, which connects to the service.
  SpeechOutput();
  /// Finishes, as `finish` does.
  ~SpeechOutput();
  SpeechOutput(const SpeechOutput&) = delete;
  SpeechOutput& operator=(const SpeechOutput&) = delete;

  /// Queues `text`; an interrupting text first empties the queue and silences what is being
  /// spoken. Never waits for the service; nothing once the service is gone.
  void say(const std::string& text, bool interrupt);

  /// What became of the connection, as a log line; a warning when the service failed, rather
  /// than was simply not there.
  struct Report {
    std::string line;
    bool warning;
  };

  /// The reports since the last call. The worker never writes the log itself.
  std::vector<Report> takeReports();

  /// Lets the worker send what is queued, cutting off a service that stalls, and takes no
  /// more texts; a worker still held by the service after that is left to end with the
  /// process.
  void finish();

  /// Waits, up to `limit`, until the worker has nothing more to send; whether it has not.
  bool drain(std::chrono::milliseconds limit);

  struct State;

 private:
  std::shared_ptr<State> state;
};

}  // namespace ov

#endif

#ifndef OV_ANNOUNCE_MANAGER_H
#define OV_ANNOUNCE_MANAGER_H

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <orvik/core/Manager.h>

namespace ov {

class SpeechOutput;

/// Whether an announcement waits for those before it or cuts them short.
enum class AnnounceMode { QUEUE, INTERRUPT };

/// Says aloud what the game shows in words, for players who cannot see it: through Speech
/// Dispatcher when it runs, to the front end's own listener, and, with ORVIK_ANNOUNCE_LOG
/// naming a file, as one line per announcement in that file ("STEP MODE TEXT", MODE being
/// "queue" or "interrupt"). It starts itself at the first announcement, so a game that
/// announces nothing runs and logs as it would without it.
class AnnounceManager : public Manager {
 public:
  /// What a front end is told of each announcement, on the game loop's thread.
  using Listener = std::function<void(const std::string& text, AnnounceMode mode)>;

  /// The one announce manager, created on first use.
  static AnnounceManager& getInstance();
  ~AnnounceManager() override;

  /// Truncates the announcement file, when one is named, and starts connecting to Speech
  /// Dispatcher without waiting for it. 0; a file that cannot be written is a warning in the
  /// log, and announcements go on without it.
  int startUp() override;

  /// Lets speech finish what is queued (cutting off a service that stalls) and closes the file.
  void shutDown() override;

  /// Announces `text`, starting the manager first when needed; never waits for speech. 0, or
  /// -1 with a log line for an empty text.
  int announce(const std::string& text, AnnounceMode mode = AnnounceMode::QUEUE);

  /// The front end's listener, replacing any earlier one; an empty function removes it.
  void setListener(Listener new_listener);

 private:
  AnnounceManager();
  void logSpeechReports() const;

  std::unique_ptr<SpeechOutput> speech;
  /// The announcement file, owned; null when none is named or it cannot be written.
  std::FILE* p_file = nullptr;
  Listener listener;
};

/// Announces `text` through the announce manager.
int announce(const std::string& text, AnnounceMode mode = AnnounceMode::QUEUE);

}  // namespace ov

#endif

#ifndef OV_WEB_SERVER_H
#define OV_WEB_SERVER_H

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <orvik/display/CellFrame.h>
#include <orvik/web/BrowserMessage.h>
#include <orvik/web/FrameEncoder.h>
#include <orvik/web/WebToken.h>

namespace ov {

class WebConnection;

/// The game's HTTP and WebSocket server, on Boost.Beast. The sockets are served by a thread
/// of its own, which never touches the game: the game's thread hands it each frame, encoded
/// once into a shared buffer, and takes back the player's input and the server's log lines
/// in `poll` and `takeInput`, so that the game's time per frame does not grow with the pages.
///
/// It serves a fixed set of files (the page, its script, the font, the audio files the game
/// played) and, at "/ws", the pages' WebSocket connections: one player, who holds the
/// token, and up to a limit of spectators. Every page gets the whole grid first, then the
/// cells that change. A connection that lets more than its queue's limit pile up is dropped.
class WebServer {
 public:
  struct Settings {
    std::string address = "127.0.0.1";
    int port = 8080;  ///< 0 for any free port
    int columns = 80;
    int rows = 24;
    int width_pixels = 1024;  ///< the configured window's size, which pages keep the shape of
    int height_pixels = 768;
    int max_spectators = 100;
    std::size_t max_queued_bytes = 4 * 1024 * 1024;
    std::string font;  ///< the font file's bytes
  };

  WebServer();
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  /// Listens; 0, or -1 with a log line (and the reason on standard error) when the address
  /// is wrong or taken.
  int start(const Settings& settings);

  /// Closes every connection and stops listening.
  void stop();

  /// Writes to the log what the server's thread has to report; never waits.
  void poll();

  /// Sends what changed since the last frame to every page; nothing when nothing changed.
  void show(const CellFrame& frame);

  /// Asks the player's page to play, stop or pause an audio file.
  void playAudio(const std::string& file_name, FrameEncoder::AudioAction action, bool loop);

  /// Sends an announcement to every page, the player's and the spectators'.
  void announce(const std::string& text, bool interrupt);

  /// The player's next input message; false when none waits.
  bool takeInput(BrowserMessage& message);

  const WebToken& getToken() const;
  int getPort() const;
  bool hasPlayer() const;
  int getSpectatorCount() const;

  /// What the connections report back, on the server's thread; not for the game.
  ///@{
  void joined(const std::shared_ptr<WebConnection>& connection, const std::string& token);
  void heard(const std::shared_ptr<WebConnection>& connection, const BrowserMessage& message);
  void left(const WebConnection* connection);
  /// Queues a log line, written by the game's thread in its next `poll`.
  void report(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  const Settings& getSettings() const;
  /// The body of the fixed file at `target`; false for any other target.
  bool findFile(const std::string& target, std::string& body, std::string& type) const;
  ///@}

 private:
  struct Network;

  void accept();
  void closeAll();
  void broadcast(const std::shared_ptr<const std::string>& message);
  void sendAudio(const std::string& file_name, FrameEncoder::AudioAction action, bool loop);

  // Set before the server's thread starts, then only read.
  std::unique_ptr<Network> network;
  Settings settings;
  WebToken token;
  int port = 0;

  // The game's thread only.
  std::shared_ptr<const CellFrame> shown;

  // The server's thread only.
  std::shared_ptr<const CellFrame> on_pages;  ///< the last frame sent, whole to a newcomer
  std::shared_ptr<WebConnection> player;
  std::vector<std::shared_ptr<WebConnection>> spectators;
  std::vector<std::string> audio_files;
  int next_id = 1;

  // Both threads.
  std::mutex mailbox_lock;
  std::deque<BrowserMessage> input;
  std::vector<std::string> log_lines;
  std::atomic<bool> player_here{false};
  std::atomic<int> spectator_count{0};
};

}  // namespace ov

#endif

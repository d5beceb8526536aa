/*
 * Runs the engine's announcements against a small speech server made in the test, and compares
 * what the server was asked to speak with what the announcement file holds. The fixture points the
 * environment at a socket and a file in its temporary directory before the engine starts; a test
 * then opens the server on that socket, or leaves it out, before it announces anything. The server
 * answers on its own thread and passes its notes to the test thread under a mutex. Each test shuts
 * the announcer down before it compares the results.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <orvik/access/AnnounceManager.h>
#include <orvik/core/LogManager.h>

#include "support/Engine.h"
#include "support/LogFile.h"

namespace {

using namespace std::chrono_literals;

/// Speech Dispatcher as its clients see it: the SSIP protocol on a Unix socket, for one
/// client. It notes what it would speak and what it cancels, in order; a stalling one takes
/// the client's name and then never answers again.
class StandInSpeechDispatcher {
 public:
  // The socket listens before the constructor returns, so a client can connect even if the thread
  // has not reached accept() yet. The path is cut to leave the last byte of `sun_path` zero, as
  // its terminator. A failure shows in isListening(), which a test should check first.
  StandInSpeechDispatcher(const std::string& socket_path, bool stalls) : stalls(stalls) {
    listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socket_path.copy(address.sun_path, sizeof address.sun_path - 1);
    bound = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(listener, 1) == 0;
    server = std::thread([this] { serve(); });
  }

  // Shutting the sockets down wakes the thread from a blocking accept() or recv(), without which
  // join() could wait for ever. The descriptors are closed after the join, so that their numbers
  // cannot be reused while the thread still works with them.
  ~StandInSpeechDispatcher() {
    shutdown(listener, SHUT_RDWR);
    if (client >= 0)
      shutdown(client, SHUT_RDWR);
    server.join();
    close(listener);
    if (client >= 0)
      close(client);
  }

  bool isListening() const { return bound; }

  /// What it was asked: "speak TEXT" and "cancel", in order.
  std::vector<std::string> heard() {
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
  }

  /// Waits until `count` requests have come, for a few seconds at most.
  bool waitForRequests(std::size_t count) {
    // False means that the time ran out. The predicate is checked before waiting, so requests that
    // came earlier count too.
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, 5s, [&] { return requests.size() >= count; });
  }

  /// Waits until the client has closed the connection.
  bool waitForClose() {
    std::unique_lock<std::mutex> lock(mutex);
    // Also true after a QUIT, which ends serve() as a closed connection does. A stalling server
    // returns without setting `closed`, so with one this would time out.
    return changed.wait_for(lock, 5s, [&] { return closed; });
  }

 private:
  void serve() {
    client = accept(listener, nullptr, nullptr);
    if (client < 0)
      return;
    std::string line;
    while (readLine(line)) {
      // The text to be spoken keeps its case, because readMessage() reads it and not this loop.
      for (char& c : line)  // commands are not case-sensitive
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // Must be tried before the general SET below, which would match this line too and so hide
      // the stall.
      if (line.rfind("SET SELF CLIENT_NAME", 0) == 0) {
        answer("208 OK CLIENT NAME SET");
        // The socket stays open, so the client meets silence and not a closed connection.
        if (stalls)
          return;
      } else if (line.rfind("SET ", 0) == 0) {
        answer("203 OK SET");
      } else if (line == "SPEAK") {
        // The client waits for this reply before it sends the text, so it must go out before
        // readMessage().
        answer("230 OK RECEIVING DATA");
        note("speak " + readMessage());
        // A reply of two lines: the dash after the code says that another line follows. The first
        // carries the message's number, as in "225-1".
        answer("225-" + std::to_string(++messages) + "\r\n225 OK MESSAGE QUEUED");
      } else if (line.rfind("CANCEL", 0) == 0) {
        note("cancel");
        answer("210 OK CANCELED");
      } else if (line == "QUIT") {
        answer("231 HAPPY HACKING");
        break;
      } else {
        answer("300 ERR UNKNOWN COMMAND");
      }
    }
    std::lock_guard<std::mutex> lock(mutex);
    closed = true;
    changed.notify_all();
  }

  /// The lines of a message up to the lone dot, with the dots that SSIP doubles at the start of
  /// a line made single again, joined by line feeds.
  std::string readMessage() {
    std::string text;
    std::string line;
    // Ends at the lone dot, or with the text so far if the connection closes first.
    while (readLine(line) && line != ".") {
      if (line.rfind("..", 0) == 0)
        line.erase(0, 1);
      text += (text.empty() ? "" : "\n") + line;
    }
    return text;
  }

  // Takes one byte at a time, so nothing past the line feed is consumed and serve() and
  // readMessage() can take turns on the same stream. A line cut off by the end of the connection
  // gives false.
  bool readLine(std::string& line) {
    line.clear();
    char c;
    while (recv(client, &c, 1, 0) == 1) {
      if (c == '\n') {
        if (!line.empty() && line.back() == '\r')
          line.pop_back();
        return true;
      }
      line += c;
    }
    return false;
  }

  void answer(const std::string& reply) {
    std::string bytes = reply + "\r\n";
    // Without MSG_NOSIGNAL, a client that has already gone would raise SIGPIPE and end the whole
    // test program.
    send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }

  void note(const std::string& request) {
    std::lock_guard<std::mutex> lock(mutex);
    requests.push_back(request);
    changed.notify_all();
  }

  const bool stalls;
  int listener = -1;
  int client = -1;
  bool bound = false;
  int messages = 0;
  // Guards `requests` and `closed`, which the server's thread writes and the test's thread reads.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> requests;
  bool closed = false;
  std::thread server;
};

class SpeechTest : public ovtest::EngineTest {
 protected:
  // Set in the constructor because SetUp() starts the engine; the destructor unsets both so that
  // later tests do not inherit them.
  SpeechTest() {
    setenv("SPEECHD_ADDRESS", ("unix_socket:" + socketPath()).c_str(), 1);
    setenv("ORVIK_ANNOUNCE_LOG", dir.file("announced.txt").c_str(), 1);
  }

  ~SpeechTest() override {
    unsetenv("SPEECHD_ADDRESS");
    unsetenv("ORVIK_ANNOUNCE_LOG");
  }

  std::string socketPath() const { return dir.file("speechd.sock"); }

  void SetUp() override {
    ASSERT_EQ(startEngine(), 0);
    ov::LogManager::getInstance().setLogLevel(static_cast<int>(ov::LogLevel::MILESTONE));
  }

  // Cuts the number before the first space, for tests that do not fix the step: "0 queue Defeat"
  // becomes "queue Defeat". A line without a space stays whole, since npos + 1 is 0.
  static std::vector<std::string> announcedAfter(const std::vector<std::string>& lines) {
    std::vector<std::string> texts;
    for (const std::string& line : lines)
      texts.push_back(line.substr(line.find(' ') + 1));
    return texts;
  }

  ov::AnnounceManager& announcer = ov::AnnounceManager::getInstance();
};

TEST_F(SpeechTest, SpeaksInOrderAndAnInterruptionCancelsFirst) {
  StandInSpeechDispatcher speech_dispatcher(socketPath(), false);
  ASSERT_TRUE(speech_dispatcher.isListening());
  EXPECT_EQ(ov::announce("Princess Sevra HP: 80"), 0);
  // The line feed comes out as a space in both lists below, so the dot no longer starts a line.
  EXPECT_EQ(ov::announce("Little Knight HP: 80\n.hidden dot"), 0);
  // Makes sure that both texts have arrived before the interruption, so that the order compared
  // below is fixed.
  ASSERT_TRUE(speech_dispatcher.waitForRequests(2));
  EXPECT_EQ(ov::announce("Victory", ov::AnnounceMode::INTERRUPT), 0);
  EXPECT_EQ(ov::announce(""), -1);
  announcer.shutDown();
  EXPECT_TRUE(speech_dispatcher.waitForClose());
  // The interruption makes two requests, a cancel and then its text; the empty announcement makes
  // none.
  const std::vector<std::string> spoken = {"speak Princess Sevra HP: 80", "speak Little Knight HP: 80 .hidden dot",
                                           "cancel", "speak Victory"};
  EXPECT_EQ(speech_dispatcher.heard(), spoken);
  const std::vector<std::string> written = {"0 queue Princess Sevra HP: 80", "0 queue Little Knight HP: 80 .hidden dot",
                                            "0 interrupt Victory"};
  EXPECT_EQ(ovtest::fileLines(dir.file("announced.txt")), written);
  EXPECT_TRUE(log.contains("AnnounceManager::announce(): Warning! Nothing to announce."));
  for (const std::string& message : log.messages())
    EXPECT_EQ(message.find("Speech Dispatcher"), std::string::npos) << message;
}

TEST_F(SpeechTest, AStalledServiceIsCutOffWithoutHoldingTheGame) {
  StandInSpeechDispatcher speech_dispatcher(socketPath(), true);
  ASSERT_TRUE(speech_dispatcher.isListening());
  EXPECT_EQ(ov::announce("New Battle!!!"), 0);
  // Longer than the 1000 ms named in the warning, so the service has been given up before the next
  // two announcements. They must not bring a second warning.
  std::this_thread::sleep_for(1200ms);
  EXPECT_EQ(ov::announce("Battle 2 begins"), 0);
  EXPECT_EQ(ov::announce("Beguile Confidant HP: 120"), 0);
  announcer.shutDown();
  // The server stopped answering after the client's name, so no SPEAK was ever read.
  EXPECT_TRUE(speech_dispatcher.heard().empty());

  EXPECT_EQ(log.count("AnnounceManager: Warning! Speech Dispatcher did not answer for 1000 ms; announcements are "
                      "no longer spoken."),
            1);
  EXPECT_EQ(announcedAfter(ovtest::fileLines(dir.file("announced.txt"))),
            (std::vector<std::string>{"queue New Battle!!!", "queue Battle 2 begins", "queue Beguile Confidant HP: 120"}))
      << "the file has every announcement all the same";
}

// No server is made here, so nothing listens on the socket. Two announcements still give a single
// line in the log.
TEST_F(SpeechTest, NoServiceIsOneLineAndTheFileStillHasEverything) {
  EXPECT_EQ(ov::announce("Defeat", ov::AnnounceMode::INTERRUPT), 0);
  EXPECT_EQ(ov::announce("Princess Sevra. Press P to play, Q to quit."), 0);
  announcer.shutDown();
  EXPECT_EQ(log.count("AnnounceManager: Speech Dispatcher is not running; announcements are not spoken."), 1);
  EXPECT_EQ(announcedAfter(ovtest::fileLines(dir.file("announced.txt"))),
            (std::vector<std::string>{"interrupt Defeat", "queue Princess Sevra. Press P to play, Q to quit."}));
}

}  // namespace

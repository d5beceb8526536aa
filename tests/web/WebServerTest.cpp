/*
 * Tests the web server on its own, without a front end: who may connect, what each page is sent,
 * whose input counts and which files are served. A test adjusts the settings, starts the server,
 * and then acts as the game through show(), takeInput() and playAudio() while BrowserPage or
 * fetch() acts as the browser. The blocking browser calls mostly run inside whilePolling(),
 * because the server needs poll() to be called meanwhile. Pages are numbered in the order they
 * come, and the log lines are checked by those numbers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <orvik/web/FrameEncoder.h>
#include <orvik/web/WebServer.h>

#include "support/Engine.h"
#include "web/BrowserPage.h"

namespace {

using ov::CellFrame;
using ov::FrameEncoder;
using ov::Rgb;
using ov::ScreenCell;
using ov::WebServer;
using ovtest::Bytes;
using ovtest::BrowserPage;
using ovtest::whilePolling;
namespace beast = boost::beast;

// Version 1, kind 3 for the mouse, action 0, button 0, then column 5 and row 2 as two bytes each,
// low byte first. The cell lies inside the 20 x 5 grid of the fixture, so the message itself is
// valid and only its sender or its timing can get it refused.
const Bytes CLICK = {1, 3, 0, 0, 5, 0, 2, 0};

// Holds one server with its settings and its real port. The engine runs before each test, but the
// server does not: the test calls start() itself, after its changes to `settings`.
class WebServerTest : public ovtest::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(startEngine(), 0);
    // The system picks a free port; start() then stores the real one in `port`.
    settings.port = 0;
    settings.columns = 20;
    settings.rows = 5;
    settings.width_pixels = 400;
    settings.height_pixels = 200;
  }

  void start() {
    ASSERT_EQ(server.start(settings), 0);
    port = server.getPort();
  }

  /// A page that has joined, with the token or as a spectator, and read its welcome and grid.
  std::unique_ptr<BrowserPage> joined(const std::string& token = "") {
    // An empty token joins as a spectator, which is also how the expected welcome is chosen below.
    // Both messages are read here so that the caller's next read gets what the test itself causes.
    auto page = std::make_unique<BrowserPage>(port);
    EXPECT_FALSE(whilePolling(server, [&] { return page->join(token); }));
    auto welcome = whilePolling(server, [&] { return page->read(); });
    EXPECT_EQ(welcome, FrameEncoder::welcome(!token.empty(), 400, 200));
    auto grid = whilePolling(server, [&] { return page->read(); });
    EXPECT_TRUE(grid && (*grid)[1] == 1) << "the whole grid follows the welcome";
    return page;
  }

  // The token in clear, which makes a page that joins with it the player.
  std::string player() const { return server.getToken().reveal(); }

  WebServer::Settings settings;
  WebServer server;
  int port = 0;
};

TEST_F(WebServerTest, WholeGridFirstThenOnlyChangesAndNothingForAStillFrame) {
  start();
  CellFrame first(20, 5, Rgb(0, 0, 80));
  first.put(3, 1, ScreenCell{U'@', Rgb(255, 255, 0), Rgb(0, 0, 80)});
  // Shown before anyone is connected: the server has to keep the frame for the page that joins
  // later.
  server.show(first);
  BrowserPage page(port);
  ASSERT_FALSE(whilePolling(server, [&] { return page.join(); }));
  EXPECT_EQ(whilePolling(server, [&] { return page.read(); }), FrameEncoder::welcome(false, 400, 200));
  EXPECT_EQ(whilePolling(server, [&] { return page.read(); }), FrameEncoder::grid(first));

  CellFrame second = first;
  second.put(4, 1, ScreenCell{U'\u2665', Rgb(255, 0, 0), Rgb(0, 0, 80)});
  server.show(second);
  EXPECT_EQ(whilePolling(server, [&] { return page.read(); }), FrameEncoder::changes(first, second));

  server.show(second);  // still: the next message must be the third frame's
  CellFrame third = second;
  third.put(0, 4, ScreenCell{U'x', Rgb(1, 2, 3), Rgb(4, 5, 6)});
  server.show(third);
  std::optional<std::string> next = whilePolling(server, [&] { return page.read(); });
  EXPECT_EQ(next, FrameEncoder::changes(second, third));
  ASSERT_TRUE(next);
  // A change message is 6 bytes plus 14 for each changed cell, so one cell makes 20. A larger size
  // would mean that unchanged cells were sent along.
  EXPECT_EQ(next->size(), 6u + 14u) << "one cell";
  EXPECT_TRUE(log.contains("WebServer: Page 1 joined as a spectator (1 of 100)."));
}

TEST_F(WebServerTest, OnlyThePlayersTokenSendsInput) {
  start();
  // The spectator joins first and is therefore page 1 in the log; the player is page 2 and the
  // wrong guess below page 3.
  auto spectator = joined();
  auto player_page = joined(player());
  ASSERT_FALSE(whilePolling(server, [&] { return player_page->send(CLICK); }));
  ASSERT_FALSE(whilePolling(server, [&] { return player_page->send({1, 2, 1, 57, 1}); }));
  ov::BrowserMessage message;
  // The two messages must come out in the order they were sent, the click before the key.
  ASSERT_TRUE(ovtest::nextInput(server, message));
  EXPECT_EQ(message.kind, ov::BrowserMessage::Kind::MOUSE);
  EXPECT_EQ(message.column, 5);
  EXPECT_EQ(message.row, 2);
  ASSERT_TRUE(ovtest::nextInput(server, message));
  EXPECT_EQ(message.kind, ov::BrowserMessage::Kind::KEY);
  EXPECT_EQ(message.key, 57);

  whilePolling(server, [&] { return spectator->send(CLICK); });
  // Reading nothing means the connection has ended. Only after that is it certain that the server
  // has dealt with the click, so the checks below can tell that it was not passed on as input.
  EXPECT_FALSE(whilePolling(server, [&] { return spectator->read(); })) << "a spectator sending input is dropped";
  server.poll();
  EXPECT_FALSE(server.takeInput(message));
  EXPECT_EQ(server.getSpectatorCount(), 0);
  EXPECT_TRUE(log.contains("WebServer: Page 1 dropped: input from a spectator."));

  std::string wrong = player();
  // Changes one character and keeps the length; the choice between 'a' and 'b' makes sure the
  // result differs from the real token.
  wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
  BrowserPage guess(port);
  // The join itself succeeds, since the token travels in the hello after the handshake. The
  // refusal shows only in the next read, as a close reason.
  ASSERT_FALSE(whilePolling(server, [&] { return guess.join(wrong); }));
  EXPECT_FALSE(whilePolling(server, [&] { return guess.read(); }));
  EXPECT_EQ(guess.reason().code, beast::websocket::close_code::policy_error);
  EXPECT_EQ(std::string(guess.reason().reason.c_str()), "Wrong token.");
  EXPECT_TRUE(server.hasPlayer()) << "a wrong token leaves the player alone";
  EXPECT_TRUE(log.contains("WebServer: Page 3 refused: wrong token."));
  for (const std::string& line : log.rawLines())
    EXPECT_EQ(line.find(player()), std::string::npos) << "the token is never logged: " << line;
}

TEST_F(WebServerTest, MalformedOrUntimelyMessagesDropThePage) {
  start();
  struct Case {
    const char* name;
    std::vector<Bytes> messages;
    std::string line;
  };
  // Each case is the messages a page sends after its handshake and the reason expected in the log.
  // {1, 1, 0} is a hello with a token of length 0. The last case needs a valid hello first, or it
  // would fail as input before the hello; its column 20 is one past the last, 19.
  const std::vector<Case> cases = {
      {"too short", {{1}}, "message refused (wrong size)"},
      {"another version", {{2, 1, 0}}, "message refused (wrong version)"},
      {"input before hello", {CLICK}, "input before its hello"},
      {"two hellos", {{1, 1, 0}, {1, 1, 0}}, "a second hello"},
      {"cell outside the grid", {BrowserPage::hello(""), {1, 3, 0, 0, 20, 0, 0, 0}}, "message refused (value out of range)"},
  };
  // Follows the server's numbering: each case opens exactly one page, so both go up by one.
  int id = 1;
  for (const Case& c : cases) {
    BrowserPage page(port);
    ASSERT_FALSE(whilePolling(server, [&] { return page.open("same"); })) << c.name;
    // The result of sending is ignored, as the server may already have ended the connection over
    // an earlier message.
    for (const Bytes& message : c.messages)
      whilePolling(server, [&] { return page.send(message); });
    // Reads away the welcome and grid that an accepted hello brings, until the connection ends. By
    // then the reason is in the log.
    while (whilePolling(server, [&] { return page.read(); })) {
    }
    EXPECT_TRUE(log.contains("WebServer: Page " + std::to_string(id) + " dropped: " + c.line + "."))
        << c.name;
    id++;
  }
  BrowserPage huge(port);
  ASSERT_FALSE(whilePolling(server, [&] { return huge.open("same"); }));
  // A thousand bytes of value 1, in parentheses because braces would make a list of two bytes.
  whilePolling(server, [&] { return huge.send(Bytes(1000, 1)); });
  EXPECT_FALSE(whilePolling(server, [&] { return huge.read(); })) << "a message over the limit ends the connection";
  // Some of these pages had joined as spectators before they were dropped, so their places must be
  // free again.
  EXPECT_EQ(server.getSpectatorCount(), 0);
}

TEST_F(WebServerTest, OriginMustBeThisHost) {
  start();
  // No Origin at all, another host, and this host with a port one higher: all three must fail in
  // the handshake, before a page exists.
  for (const std::string& origin : {std::string(), std::string("http://evil.example"),
                                    "http://127.0.0.1:" + std::to_string(port + 1)}) {
    BrowserPage page(port);
    EXPECT_TRUE(whilePolling(server, [&] { return page.open(origin); })) << origin;
  }
  EXPECT_EQ(log.count("WebServer: Connection 1 refused: its Origin is not this host."), 1);
  EXPECT_TRUE(log.contains("WebServer: Connection 3 refused: its Origin is not this host."));
  BrowserPage secure(port);
  // Neither the scheme nor its capitals matter, only that host and port match the ones the request
  // was sent to.
  EXPECT_FALSE(whilePolling(server, [&] { return secure.open("HTTPS://127.0.0.1:" + std::to_string(port)); }))
      << "a proxy ending TLS in front keeps the host";
}

TEST_F(WebServerTest, SpectatorsPastTheLimitAreToldTheGameIsFull) {
  // Must be set before start(), which is handed the settings.
  settings.max_spectators = 2;
  start();
  auto first = joined();
  auto second = joined();
  BrowserPage third(port);
  // The third page still gets through the handshake and sends its hello; it learns that there is
  // no room from the close reason.
  ASSERT_FALSE(whilePolling(server, [&] { return third.join(); }));
  EXPECT_FALSE(whilePolling(server, [&] { return third.read(); }));
  EXPECT_EQ(third.reason().code, beast::websocket::close_code::try_again_later);
  EXPECT_EQ(std::string(third.reason().reason.c_str()), "The game is full.");
  EXPECT_TRUE(log.contains("WebServer: Page 3 refused: the game is full (2 spectators)."));
  // Joins with the token while both spectator places are taken, and the count stays at 2.
  auto player_page = joined(player());
  EXPECT_TRUE(server.hasPlayer()) << "the player is never counted among the spectators";
  EXPECT_EQ(server.getSpectatorCount(), 2);
}

TEST_F(WebServerTest, ASecondPlayerPageReplacesTheFirstAndSeesTheCurrentFrame) {
  start();
  auto first = joined(player());
  CellFrame frame(20, 5, Rgb());
  // The bottom right cell, column 19 of 20 and row 4 of 5, so the frame differs from a blank one
  // only in its last cell.
  frame.put(19, 4, ScreenCell{U'Z', Rgb(0, 255, 0), Rgb()});
  server.show(frame);
  // Takes the frame off the first page's connection, so that its next read can show the closing.
  whilePolling(server, [&] { return first->read(); });
  BrowserPage second(port);
  ASSERT_FALSE(whilePolling(server, [&] { return second.join(player()); }));
  EXPECT_EQ(whilePolling(server, [&] { return second.read(); }), FrameEncoder::welcome(true, 400, 200));
  EXPECT_EQ(whilePolling(server, [&] { return second.read(); }), FrameEncoder::grid(frame));
  EXPECT_FALSE(whilePolling(server, [&] { return first->read(); }));
  // Codes from 4000 on are left to applications by the WebSocket standard, so a page can tell
  // being replaced from the ordinary endings.
  EXPECT_EQ(first->reason().code, 4000);
  EXPECT_TRUE(log.contains("WebServer: Page 2 replaces page 1 as the player."));
  ASSERT_FALSE(whilePolling(server, [&] { return second.send(CLICK); }));
  ov::BrowserMessage message;
  EXPECT_TRUE(ovtest::nextInput(server, message)) << "the new page plays";
}

TEST_F(WebServerTest, APageThatStopsReadingIsDroppedWithoutSlowingTheGame) {
  // A small limit of 65536 bytes, so that the page that does not read passes it after fewer
  // frames.
  settings.max_queued_bytes = 64 * 1024;
  start();
  auto reader = joined();
  auto sleeper = joined();
  CellFrame dark(20, 5, Rgb());
  CellFrame light(20, 5, Rgb(255, 255, 255));
  CellFrame last(20, 5, Rgb(9, 9, 9));
  // The reader reads all along, on a thread of its own, up to the last frame.
  std::atomic<int> read{0};
  // Runs without whilePolling(), as the loop below plays the game at the same time. The future is
  // declared after all that the thread refers to, so its destructor waits for the thread before
  // any of that is gone. The thread returns the last message, or nothing when the connection
  // ended.
  auto reading = std::async(std::launch::async, [&] {
    std::optional<std::string> message;
    while ((message = reader->read()) && *message != FrameEncoder::grid(last))
      read++;
    return message;
  });
  // The game makes frames as fast as the reader takes them, as a game's frame rate is within
  // what a page that reads can take; the sleeper takes none.
  int frames = 0;
  // Goes on until one of the two pages is dropped; the bound ends the test if that never happens.
  for (; frames < 200000 && server.getSpectatorCount() == 2; frames++) {
    // Keeps the game at most 17 frames ahead: with nothing read, frames 0 to 16 are shown and the
    // next waits for the first read. Without this the reader could fall behind and be dropped like
    // the sleeper. If the reader has ended, the wait is given up, as `read` would not grow any
    // more.
    while (frames > read + 16 && reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      std::this_thread::yield();
    // Alternates two frames that differ in every cell, because a frame equal to the one before
    // sends nothing and would not fill the sleeper's queue.
    server.show(frames % 2 ? dark : light);
  }
  EXPECT_EQ(server.getSpectatorCount(), 1) << "after " << frames << " frames";
  server.poll();
  bool logged = false;
  // Compares only the beginning of the line, since what follows the bracket is not fixed.
  for (const std::string& line : log.messages())
    logged = logged || line.rfind("WebServer: Page 2 dropped: it is not reading (", 0) == 0;
  EXPECT_TRUE(logged);
  // Differs from both other frames, so the reader can recognise it as the end.
  server.show(last);
  // Polls while waiting, so that what is still queued for the reader gets sent, for ten seconds at
  // most.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (reading.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
         std::chrono::steady_clock::now() < deadline)
    server.poll();
  // Without this, get() below would block for good on a reader that never saw the last frame.
  // Stopped, the reader returns nothing and the comparison fails instead.
  if (reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    server.stop();  // ends the reader's wait
  EXPECT_EQ(reading.get(), FrameEncoder::grid(last)) << "the reader gets every frame up to the last";
}

TEST_F(WebServerTest, PortInUseFailsTheStart) {
  start();
  WebServer second;
  WebServer::Settings same = settings;
  // The real port the first server holds; with the 0 in `settings` the second would get a free
  // port of its own.
  same.port = port;
  EXPECT_EQ(second.start(same), -1);
  EXPECT_TRUE(log.contains("WebServer::start(): Error! Cannot listen at 127.0.0.1:" + std::to_string(port) +
                           ": Address already in use."));
  same.address = "not-an-address";
  EXPECT_EQ(second.start(same), -1);
}

TEST_F(WebServerTest, ServesTheFixedFilesOnly) {
  // The font is handed over as bytes in the settings and must come back unchanged from /font.
  settings.font = "font bytes";
  start();
  // Only written to disk here. The server learns of the file with playAudio() further down, which
  // is why /audio/0 is still a 404 in the table.
  std::string sound = dir.write("beep.wav", "RIFF sound");
  namespace http = beast::http;
  struct Case {
    std::string target;
    http::verb verb;
    unsigned status;
    std::string type;
  };
  // The client sends each target as it stands, so the paths with dots reach the server
  // unshortened: "/orvik.js/.." must not be taken for "/". The number 99999999999 does not fit in
  // 32 bits and must be a 404 too, not wrap round to some other file. A known path with the wrong
  // method gives 405 instead.
  const std::vector<Case> cases = {
      {"/", http::verb::get, 200, "text/html; charset=utf-8"},
      {"/orvik.js", http::verb::get, 200, "text/javascript; charset=utf-8"},
      {"/font", http::verb::get, 200, "font/ttf"},
      {"/audio/0", http::verb::get, 404, "text/plain"},
      {"/../../etc/passwd", http::verb::get, 404, "text/plain"},
      {"/orvik.js/..", http::verb::get, 404, "text/plain"},
      {"/audio/-1", http::verb::get, 404, "text/plain"},
      {"/audio/99999999999", http::verb::get, 404, "text/plain"},
      {"/", http::verb::post, 405, "text/plain"},
  };
  for (const Case& c : cases) {
    auto response = whilePolling(server, [&] { return ovtest::fetch(port, c.target, c.verb); });
    // fetch() reports status 0 when no response came, which matches none of the cases.
    EXPECT_EQ(response.result_int(), c.status) << c.target;
    EXPECT_EQ(std::string(response[http::field::content_type]), c.type) << c.target;
  }
  auto page = whilePolling(server, [&] { return ovtest::fetch(port, "/"); });
  EXPECT_NE(page.body().find("<canvas"), std::string::npos);
  EXPECT_EQ(whilePolling(server, [&] { return ovtest::fetch(port, "/font"); }).body(), "font bytes");

  auto player_page = joined(player());
  // The first file played gets number 0, and from then on the path that was a 404 above serves its
  // bytes.
  server.playAudio(sound, FrameEncoder::AudioAction::PLAY, false);
  EXPECT_EQ(whilePolling(server, [&] { return player_page->read(); }),
            FrameEncoder::audio(FrameEncoder::AudioAction::PLAY, false, 0));
  EXPECT_EQ(whilePolling(server, [&] { return ovtest::fetch(port, "/audio/0"); }).body(), "RIFF sound");
}

}  // namespace

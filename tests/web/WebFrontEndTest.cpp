/*
 * Tests the front end that offers the game to browsers, with real WebSocket clients talking to it
 * over the loopback address. A test first starts the engine with its own config text, then opens
 * the front end, then lets pages join where it needs them. The pages' blocking calls run on
 * another thread while whilePolling() keeps the server going, so messages can be compared one by
 * one with what FrameEncoder makes. Input travels from a page to pollEvent(); sounds,
 * announcements and frames travel from the game to the pages.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <regex>
#include <string>
#include <thread>

#include <orvik/access/AnnounceManager.h>
#include <orvik/core/Config.h>
#include <orvik/platform/Platform.h>
#include <orvik/resources/Music.h>
#include <orvik/resources/Sound.h>
#include <orvik/web/FrameEncoder.h>
#include <orvik/web/WebFrontEnd.h>

#include "support/Engine.h"
#include "web/BrowserPage.h"

namespace {

using ov::FrameEncoder;
using ov::WebFrontEnd;
using ovtest::BrowserPage;
using ovtest::Bytes;
using ovtest::whilePolling;

class WebFrontEndTest : public ovtest::EngineTest {
 protected:
  // Closes the front end before the members and the base fixture are destroyed. The variable has
  // to go too: setenv() changes the whole process, so a later test would otherwise open at this
  // one's address instead of its own.
  ~WebFrontEndTest() override {
    front_end.close();
    unsetenv("ORVIK_WEB");
  }

  /// Opens a 20 x 5 grid, with what it printed in `printed`.
  int open() {
    // The capture must be ended before anything returns, so the result is kept and handed back
    // last; a failed opening leaves its output in `printed` as well.
    testing::internal::CaptureStdout();
    int result = front_end.open(20, 5);
    printed = testing::internal::GetCapturedStdout();
    return result;
  }

  /// The player's page, joined, past its welcome and grid.
  std::unique_ptr<BrowserPage> playerPage() {
    // On the heap, because the io_context inside a page can be neither copied nor moved out of
    // this function.
    auto page = std::make_unique<BrowserPage>(front_end.getServer().getPort());
    std::string token = front_end.getServer().getToken().reveal();
    EXPECT_FALSE(whilePolling(front_end.getServer(), [&] { return page->join(token); }));
    EXPECT_EQ(whilePolling(front_end.getServer(), [&] { return page->read(); }), FrameEncoder::welcome(true, 1024, 768));
    // The grid is read only to take it off the connection; left there, it would be the answer to
    // the caller's first read.
    whilePolling(front_end.getServer(), [&] { return page->read(); });
    return page;
  }

  WebFrontEnd front_end;
  std::string printed;
};

TEST_F(WebFrontEndTest, PrintsBothAddressesAndLogsTheTokenRedacted) {
  // Port 0 lets the system pick a free port, so the expected addresses are built from getPort().
  ASSERT_EQ(startEngine("headless:true,\nweb_address:127.0.0.1:0,\n"), 0);
  ASSERT_EQ(open(), 0);
  std::string port = std::to_string(front_end.getServer().getPort());
  std::string token = front_end.getServer().getToken().reveal();
  // The two addresses differ by the token after '#', a part of the address that browsers do not
  // send with their request.
  EXPECT_EQ(printed, "Play at http://127.0.0.1:" + port + "/#" + token + "\nWatch at http://127.0.0.1:" + port + "/\n");
  EXPECT_EQ(front_end.playerAddress(), "http://127.0.0.1:" + port + "/#" + token);
  EXPECT_TRUE(log.contains("WebFrontEnd::open(): Play at http://127.0.0.1:" + port + "/#<secret>"));
  EXPECT_TRUE(log.contains("WebFrontEnd::open(): Watch at http://127.0.0.1:" + port + "/"));
  // Searches the raw lines, so that a token written by any other log call of this test would be
  // found too.
  for (const std::string& line : log.rawLines())
    EXPECT_EQ(line.find(token), std::string::npos) << line;
  EXPECT_FALSE(front_end.isClosed());
}

TEST_F(WebFrontEndTest, TheEnvironmentWinsAndABadAddressFailsTheOpening) {
  // Port 1 in the config is there to lose: if it were used, getPort() would return 1. The
  // spectator limit has no rival in the environment and must still come from the config.
  ASSERT_EQ(startEngine("headless:true,\nweb_address:127.0.0.1:1,\nweb_spectators:3,\n"), 0);
  setenv("ORVIK_WEB", "127.0.0.1:0", 1);
  ASSERT_EQ(open(), 0);
  EXPECT_NE(front_end.getServer().getPort(), 1);
  EXPECT_EQ(front_end.getServer().getSettings().max_spectators, 3);
  front_end.close();
  // An address without a port is refused with -1 rather than falling back to the config's valid
  // one.
  setenv("ORVIK_WEB", "127.0.0.1", 1);
  EXPECT_EQ(open(), -1);
  EXPECT_TRUE(log.contains("WebSettings::load(): Error! '127.0.0.1' is no ADDRESS:PORT for the web page."));
}

TEST_F(WebFrontEndTest, ThePlayersKeysAndClicksBecomeWindowEvents) {
  ASSERT_EQ(startEngine("headless:true,\nweb_address:127.0.0.1:0,\n"), 0);
  ASSERT_EQ(open(), 0);
  auto page = playerPage();
  // The bytes are version 1, kind 2 for a key, 1 for pressed, key code 57 and the modifier bits; 1
  // | 4 must come out as shift and alt together.
  whilePolling(front_end.getServer(), [&] { return page->send({1, 2, 1, 57, 1 | 4}); });
  whilePolling(front_end.getServer(), [&] { return page->send({1, 2, 0, 57, 0}); });
  // Kind 3 is the mouse: action 0 is a press and 2 a move, then comes the button, then column and
  // row in two bytes each, low byte first. So 5, 0, 2, 0 is column 5, row 2.
  whilePolling(front_end.getServer(), [&] { return page->send({1, 3, 0, 1, 5, 0, 2, 0}); });
  whilePolling(front_end.getServer(), [&] { return page->send({1, 3, 2, 0, 19, 0, 4, 0}); });
  std::vector<sf::Event> events;
  // Messages may still be on their way, so an empty poll sleeps a millisecond and tries again, up
  // to 1000 tries in all.
  for (int tries = 0; tries < 1000 && events.size() < 4; tries++) {
    sf::Event event;
    if (front_end.pollEvent(event))
      events.push_back(event);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Must be an ASSERT, as the lines below index four events.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, sf::Event::KeyPressed);
  EXPECT_EQ(events[0].key.code, sf::Keyboard::Space);
  EXPECT_TRUE(events[0].key.shift && events[0].key.alt && !events[0].key.control && !events[0].key.system);
  EXPECT_EQ(events[1].type, sf::Event::KeyReleased);
  EXPECT_EQ(events[2].type, sf::Event::MouseButtonPressed);
  EXPECT_EQ(events[2].mouseButton.button, sf::Mouse::Right);
  // The centre of column 5 of 20 across 1024 pixels, and of row 2 of 5 down 768.
  EXPECT_EQ(events[2].mouseButton.x, 281);
  EXPECT_EQ(events[2].mouseButton.y, 384);
  EXPECT_EQ(events[3].type, sf::Event::MouseMoved);
  // The last cell, column 19 and row 4: 19.5 * 1024 / 20 = 998.4 and 4.5 * 768 / 5 = 691.2, both
  // cut to whole pixels.
  EXPECT_EQ(events[3].mouseMove.x, 998);
  EXPECT_EQ(events[3].mouseMove.y, 691);
}

TEST_F(WebFrontEndTest, TheGamesSoundsAndMusicReachOnlyThePlayersPage) {
  ASSERT_EQ(startEngine("headless:true,\nweb_address:127.0.0.1:0,\n"), 0);
  ov::Sound sound;
  ov::Music music;
  ASSERT_EQ(sound.load(OV_RUN_DIR "/sounds/damage.wav"), 0);
  ASSERT_EQ(music.load(OV_RUN_DIR "/sounds/gamestart.wav"), 0);
  sound.play();  // before the front end: heard by nobody
  ASSERT_EQ(open(), 0);
  ov::WebServer& server = front_end.getServer();
  BrowserPage spectator(server.getPort());
  ASSERT_FALSE(whilePolling(server, [&] { return spectator.join(); }));
  auto page = playerPage();
  music.play();
  sound.play();
  music.pause();
  music.stop();
  using Action = FrameEncoder::AudioAction;
  // Files are numbered in the order they are first played while the front end is open. The music
  // gets 0 and the sound 1, although the sound was already played before the opening.
  EXPECT_EQ(whilePolling(server, [&] { return page->read(); }), FrameEncoder::audio(Action::PLAY, true, 0));
  EXPECT_EQ(whilePolling(server, [&] { return page->read(); }), FrameEncoder::audio(Action::PLAY, false, 1));
  EXPECT_EQ(whilePolling(server, [&] { return page->read(); }), FrameEncoder::audio(Action::PAUSE, false, 0));
  EXPECT_EQ(whilePolling(server, [&] { return page->read(); }), FrameEncoder::audio(Action::STOP, false, 0));
  std::string file;
  std::string reason;
  ASSERT_TRUE(ov::platform::readFile(OV_RUN_DIR "/sounds/damage.wav", file, reason, 1 << 24));
  // The number in the audio message is also the path: /audio/1 must return the bytes of
  // damage.wav.
  EXPECT_EQ(whilePolling(server, [&] { return ovtest::fetch(server.getPort(), "/audio/1"); }).body(), file);

  // The spectator's page hears nothing: its next message is the next frame.
  ov::CellFrame frame(20, 5, ov::Rgb(1, 1, 1));
  // These two reads take the welcome and the grid that have waited since the spectator joined. An
  // audio message sent to it by mistake would then come before the frame.
  whilePolling(server, [&] { return spectator.read(); });
  whilePolling(server, [&] { return spectator.read(); });
  front_end.show(frame);
  EXPECT_EQ(whilePolling(server, [&] { return spectator.read(); }), FrameEncoder::grid(frame));
}

TEST_F(WebFrontEndTest, AnnouncementsReachThePlayerAndEverySpectatorWhileOpen) {
  ASSERT_EQ(startEngine("headless:true,\nweb_address:127.0.0.1:0,\n"), 0);
  ASSERT_EQ(open(), 0);
  ov::WebServer& server = front_end.getServer();
  BrowserPage spectator(server.getPort());
  ASSERT_FALSE(whilePolling(server, [&] { return spectator.join(); }));
  // Past the welcome and the grid, so that both pages have an announcement as their next message.
  whilePolling(server, [&] { return spectator.read(); });
  whilePolling(server, [&] { return spectator.read(); });
  auto page = playerPage();
  ASSERT_EQ(ov::announce("Battle 1 begins"), 0);
  ASSERT_EQ(ov::announce("Caliburn", ov::AnnounceMode::INTERRUPT), 0);
  // Each page has its own connection, so both must get the two texts in the order announced. The
  // flag is true only for the one made with INTERRUPT.
  for (BrowserPage* reader : {page.get(), &spectator}) {
    EXPECT_EQ(whilePolling(server, [&] { return reader->read(); }), FrameEncoder::announce("Battle 1 begins", false));
    EXPECT_EQ(whilePolling(server, [&] { return reader->read(); }), FrameEncoder::announce("Caliburn", true));
  }
}

}  // namespace

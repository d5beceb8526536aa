#ifndef OV_WEB_FRONT_END_H
#define OV_WEB_FRONT_END_H

#include <string>

#include <orvik/display/FrontEnd.h>
#include <orvik/resources/AudioListener.h>
#include <orvik/web/BrowserMessage.h>
#include <orvik/web/WebServer.h>
#include <orvik/web/WebSettings.h>

namespace ov {

/// Shows the game in web pages served by the game itself: the player's page, whose address
/// carries a secret token, and the spectators' pages. `show` hands each changed frame to the
/// server's thread, and `pollEvent` takes the player's input back from it. The game goes on
/// whether or not a player's page is open, as it would in a window nobody looks at.
class WebFrontEnd : public FrontEnd, private AudioListener {
 public:
  WebFrontEnd() = default;
  ~WebFrontEnd() override;

  /// Reads the settings, the font, and starts serving; prints the two addresses on standard
  /// output and logs them, the token redacted.
  int open(int columns, int rows) override;
  void close() override;
  void show(const CellFrame& frame) override;
  bool pollEvent(sf::Event& event) override;
  /// False: a page that closes leaves the game running for the player to come back to.
  bool isClosed() const override;

  /// The player's address, token and all, and the spectators'.
  std::string playerAddress() const;
  std::string spectatorAddress() const;

  WebServer& getServer();

  /// The window library's event for a page's input, the mouse at the centre of its cell in
  /// the configured pixels of a grid of `columns` x `rows` cells.
  static sf::Event toEvent(const BrowserMessage& message, int columns, int rows);

 private:
  void heard(const std::string& file_name, Action action, bool loop) override;

  WebSettings settings;
  WebServer server;
  int columns = 0;
  int rows = 0;
  bool opened = false;
};

}  // namespace ov

#endif

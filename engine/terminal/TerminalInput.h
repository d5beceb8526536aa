#ifndef OV_TERMINAL_INPUT_H
#define OV_TERMINAL_INPUT_H

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <SFML/Window/Event.hpp>

namespace ov {

/// Turns the bytes a terminal sends (keys as xterm, tmux, screen, foot, kitty and the Linux
/// console encode them, SGR mouse reports, and the replies to `TerminalPainter::QUERIES`) into
/// the window library's events.
///
/// Terminals send no key releases: each key press from them is followed at once by its
/// release. With the kitty keyboard protocol switched on (`setKittyKeyboard`), its key reports
/// carry real presses, repeats (further presses) and releases. Printable text gives
/// `TextEntered` after its `KeyPressed`, as the window does; keys are named as on a US layout,
/// and text beyond ASCII comes as `TextEntered` alone.
/// Mouse events carry the 0-based column and row of the cell.
///
/// Any bytes are safe: at most MAX_PENDING bytes are held, and a broken or overlong sequence
/// is dropped.
class TerminalInput {
 public:
  /// How long, in milliseconds, an Escape byte with nothing after it is held: a lone Escape key
  /// once that long has passed since the last byte, else the start of a sequence.
  static const int ESCAPE_WAIT_MS = 25;
  /// The most bytes held for decoding; bytes fed beyond it are dropped.
  static const std::size_t MAX_PENDING = 65536;
  /// The longest escape sequence decoded; a longer one is dropped whole.
  static const std::size_t MAX_SEQUENCE = 64;

  /// Takes bytes read from the terminal at `now_ms` (any monotonic milliseconds).
  void feed(const char* bytes, std::size_t count, long long now_ms);

  /// The next event, if any, decoded from the bytes fed; a lone Escape (or an unfinished
  /// sequence, dropped) comes only once ESCAPE_WAIT_MS have passed by `now_ms`.
  bool poll(sf::Event& event, long long now_ms);

  /// Whether bytes are held that no event has come of yet. Once `poll` has returned false,
  /// these are a lone Escape or an unfinished sequence: poll again ESCAPE_WAIT_MS after the
  /// last feed.
  bool isWaiting() const;

  /// Whether the kitty keyboard protocol's key reports are taken with their event types
  /// (press, repeat, release); off, every key report is a press followed by its release.
  void setKittyKeyboard(bool on);

  /// Whether the terminal answered that it has synchronized output (DEC mode 2026): unknown
  /// until it answers or until its device attributes reply shows it never will.
  std::optional<bool> synchronizedOutput() const;
  /// Whether the terminal answered the kitty keyboard protocol's flags query, as above.
  std::optional<bool> kittyKeyboard() const;

 private:
  struct Modifiers {
    bool alt = false;
    bool control = false;
    bool shift = false;
    bool system = false;
  };
  enum class KeyAction { PRESS_AND_RELEASE, PRESS, RELEASE };

  std::size_t decode(std::string_view bytes);
  std::size_t decodeTimedOut(std::string_view bytes);
  std::size_t decodeEscape(std::string_view bytes);
  std::size_t decodeCsi(std::string_view bytes);
  std::size_t decodeSs3(std::string_view bytes);
  std::size_t decodeText(std::string_view bytes, std::size_t start, bool alt);
  std::size_t skipOverlong(std::string_view bytes);
  void decodeByte(unsigned char byte, bool alt);
  void handleCsi(std::string_view parameters, char intermediate, char final_byte);
  void handleReply(char final_byte, char intermediate);
  void handleMouse(char final_byte);
  void handleKeyReport(char final_byte);
  void handleUnicodeKey(long code, long shifted, long text, Modifiers modifiers, KeyAction action);
  KeyAction actionOf(long event_type) const;
  void key(sf::Keyboard::Key code, Modifiers modifiers, char32_t text, KeyAction action);
  void push(const sf::Event& event);

  std::string pending;
  std::size_t start = 0;
  long long last_feed_ms = 0;
  bool skipping = false;
  bool kitty_on = false;
  std::optional<bool> synchronized_output;
  std::optional<bool> kitty_keyboard;

  static const int MAX_PARAMETERS = 8;
  static const int MAX_SUBPARAMETERS = 4;
  /// The numbers of the sequence being handled; -1 where one was left out.
  std::array<std::array<long, MAX_SUBPARAMETERS>, MAX_PARAMETERS> parameters{};
  int parameter_count = 0;
  char marker = 0;

  std::array<sf::Event, 4> events{};
  std::size_t event_count = 0;
  std::size_t event_next = 0;
};

}  // namespace ov

#endif

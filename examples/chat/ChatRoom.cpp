/*
 * Runs one end of a conversation: key events edit the typed line and send it, network events set
 * the peer or bring in text, and both report through note(), whose lines draw() shows. The peer is
 * the state they share: sending needs one, an accepted connection sets it, and a closed one puts
 * it back to -1.
 */
#include "ChatRoom.h"

#include <orvik/core/GameManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/network/NetworkManager.h>

#include "KeyText.h"

ChatRoom::ChatRoom(int new_peer) : peer(new_peer) {
  setType("ChatRoom");
  setSolidness(ov::Solidness::SPECTRAL);
  registerInterest(ov::KEYBOARD_EVENT);
  registerInterest(ov::NETWORK_EVENT);
  note(peer < 0 ? "(waiting for someone to connect)" : "(connected)");
}

int ChatRoom::eventHandler(const ov::Event* p_e) {
  if (p_e->getType() == ov::KEYBOARD_EVENT) {
    type(*static_cast<const ov::EventKeyboard*>(p_e));
    return 1;
  }
  if (p_e->getType() == ov::NETWORK_EVENT) {
    hear(*static_cast<const ov::EventNetwork*>(p_e));
    return 1;
  }
  return 0;
}

void ChatRoom::type(const ov::EventKeyboard& key) {
  if (key.getKeyboardAction() != ov::KeyboardAction::KEY_PRESSED)
    return;
  if (key.getKey() == ov::KeyboardKey::ESCAPE) {
    ov::GameManager::getInstance().setGameOver();
  } else if (key.getKey() == ov::KeyboardKey::BACKSPACE) {
    // Calling pop_back on an empty string is undefined, hence the test.
    if (!typed.empty())
      typed.pop_back();
  } else if (key.getKey() == ov::KeyboardKey::ENTER) {
    // The peer is tested first, so send() is never called with -1.
    if (peer < 0 || ov::NetworkManager::getInstance().send(peer, typed) != 0)
      note("(not sent: nobody is connected)");
    else
      note("me: " + typed);
    // Cleared after a failed send too, so an unsent line has to be typed again.
    typed.clear();
  } else if (char text = keyText(key.getKey())) {
    typed += text;
  }
}

void ChatRoom::hear(const ov::EventNetwork& event) {
  switch (event.getLabel()) {
    case ov::NetworkEventLabel::ACCEPT:
      peer = event.getSocketIndex();
      note("(someone connected)");
      break;
    case ov::NetworkEventLabel::CLOSE:
      peer = -1;
      note("(the other side left)");
      break;
    case ov::NetworkEventLabel::DATA: {
      std::string body;
      // A result of zero or less adds no line to the conversation.
      if (ov::NetworkManager::getInstance().receive(event.getSocketIndex(), body) > 0)
        note("them: " + body);
      break;
    }
    default:
      break;
  }
}

void ChatRoom::note(std::string line) {
  lines.push_back(std::move(line));
  // Leaves a blank row above the input line: 24 rows give 22 lines on rows 0 to 21, with the input
  // on row 23. The oldest lines go first, so draw() never has to scroll.
  size_t room = static_cast<size_t>(ov::DisplayManager::getInstance().getVerticalChars() - 2);
  if (lines.size() > room)
    lines.erase(lines.begin(), lines.end() - static_cast<long>(room));
}

int ChatRoom::draw() {
  ov::DisplayManager& display = ov::DisplayManager::getInstance();
  for (size_t row = 0; row < lines.size(); row++)
    display.drawText(ov::Vector(0, static_cast<float>(row)), lines[row], ov::JUSTIFY_LEFT, ov::WHITE);
  float bottom = static_cast<float>(display.getVerticalChars() - 1);
  return display.drawText(ov::Vector(0, bottom), "> " + typed + "_", ov::JUSTIFY_LEFT, ov::YELLOW);
}

#ifndef OV_CHAT_CHAT_ROOM_H
#define OV_CHAT_CHAT_ROOM_H

#include <string>
#include <vector>

#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventNetwork.h>
#include <orvik/world/Object.h>

/// One end of a two-person chat: shows the conversation and the line being typed, sends the
/// line to the other end on Enter, and shows each message that arrives. Escape quits.
class ChatRoom : public ov::Object {
 public:
  /// `peer` is the connection to talk on, or -1 until one is accepted.
  explicit ChatRoom(int peer);

  int eventHandler(const ov::Event* p_e) override;
  int draw() override;

 private:
  void type(const ov::EventKeyboard& key);
  void hear(const ov::EventNetwork& event);
  void note(std::string line);

  int peer;
  std::string typed;
  std::vector<std::string> lines;
};

#endif

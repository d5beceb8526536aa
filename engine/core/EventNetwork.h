#ifndef OV_EVENT_NETWORK_H
#define OV_EVENT_NETWORK_H

#include <cstdint>

#include <orvik/core/Event.h>

namespace ov {

const std::string NETWORK_EVENT = "ov-network";
const std::string CUSTOM_NETWORK_EVENT = "ov-custom-network";
const std::string KEYBOARD_NETWORK_EVENT = "ov-keyboard-network";
const std::string MOUSE_NETWORK_EVENT = "ov-mouse-network";

enum class NetworkEventLabel : int32_t {
  UNDEFINED_NETWORK_LABEL = -1,
  ACCEPT,
  CONNECT,
  CLOSE,
  DATA,
};

/// A connection was accepted or closed, or a whole message waits on it.
class EventNetwork : public Event {
 public:
  /// An "ov-network" event with the label, for no connection yet and no bytes.
  explicit EventNetwork(NetworkEventLabel label = NetworkEventLabel::UNDEFINED_NETWORK_LABEL);

  /// A label outside the enumeration is logged and stored as undefined.
  void setLabel(NetworkEventLabel new_label);

  /// What happened on the connection.
  NetworkEventLabel getLabel() const;

  /// The index of the connection in the network manager.
  ///@{
  void setSocketIndex(int new_socket_index);
  int getSocketIndex() const;
  ///@}

  /// For DATA: bytes waiting on the connection.
  ///@{
  void setBytes(int new_bytes);
  int getBytes() const;
  ///@}

 private:
  NetworkEventLabel label = NetworkEventLabel::UNDEFINED_NETWORK_LABEL;
  int socket_index = -1;
  int bytes = 0;
};

}  // namespace ov

#endif

/*
 * Carries a network label, a connection index and a byte count, of which only the label is
 * checked.
 */
#include <orvik/core/EventNetwork.h>

#include <orvik/core/LogManager.h>

namespace ov {

EventNetwork::EventNetwork(NetworkEventLabel label) {
  setType(NETWORK_EVENT);
  setLabel(label);
}

// Accepts -1 to 3, the values of the enumeration. A label cast from 4 is logged and stored as -1;
// the constructor comes through here too.
void EventNetwork::setLabel(NetworkEventLabel new_label) {
  auto value = static_cast<int32_t>(new_label);
  if (value < -1 || value > 3) {
    LogManager::getInstance().writeLog("EventNetwork::setLabel(): Undefined type (%d).", value);
    new_label = NetworkEventLabel::UNDEFINED_NETWORK_LABEL;
  }
  label = new_label;
}

NetworkEventLabel EventNetwork::getLabel() const { return label; }

void EventNetwork::setSocketIndex(int new_socket_index) { socket_index = new_socket_index; }

int EventNetwork::getSocketIndex() const { return socket_index; }

void EventNetwork::setBytes(int new_bytes) { bytes = new_bytes; }

int EventNetwork::getBytes() const { return bytes; }

}  // namespace ov

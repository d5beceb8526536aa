#ifndef OV_NETWORK_MANAGER_H
#define OV_NETWORK_MANAGER_H

#include "core/Manager.h"

namespace ov {

class NetworkManager : public Manager {
 public:
  static NetworkManager& getInstance();
  bool isServer() const;
  int accept();
  int getNumConnected() const;
  int genDataEvents(int socket_index);
 private:
  NetworkManager();
};

}  // namespace ov

#endif

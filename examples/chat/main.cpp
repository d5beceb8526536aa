// A two-person chat over the engine's network manager. Start one end with
//   ov-chat listen PORT [ADDRESS]
// (ADDRESS is the local address to listen on, 127.0.0.1 unless given) and the other with
//   ov-chat connect ADDRESS PORT
// from any folder: it reads its font and configuration from its run folder. Type a line and
// press Enter to send it; Escape quits.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <orvik/core/Config.h>
#include <orvik/core/GameManager.h>
#include <orvik/network/NetworkManager.h>

#include "ChatRoom.h"
#include "StartExample.h"

namespace {

/// Listens or connects as the arguments say; the connection to talk on (-1 while waiting for
/// one), or -2 when the arguments are wrong or the socket cannot be set up.
int openConnection(int argc, char* argv[]) {
  ov::NetworkManager& network = ov::NetworkManager::getInstance();
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "listen" && (argc == 3 || argc == 4)) {
    if (network.listen(std::atoi(argv[2]), argc == 4 ? argv[3] : "127.0.0.1") == 0)
      return -1;
    std::fprintf(stderr, "%s: cannot listen on port %s (the log says why)\n", argv[0], argv[2]);
    return -2;
  }
  if (mode == "connect" && argc == 4) {
    int peer = network.connect(argv[2], std::atoi(argv[3]));
    if (peer >= 0)
      return peer;
    std::fprintf(stderr, "%s: cannot connect to %s port %s (the log says why)\n", argv[0], argv[2], argv[3]);
    return -2;
  }
  std::fprintf(stderr, "usage: %s listen PORT [ADDRESS] | %s connect ADDRESS PORT\n", argv[0], argv[0]);
  return -2;
}

}  // namespace

int main(int argc, char* argv[]) {
  ov::Config::getInstance().loadConfig("networking:true,");
  if (!startExample("ov-chat"))
    return 1;
  ov::GameManager& game_manager = ov::GameManager::getInstance();
  int peer = openConnection(argc, argv);
  if (peer != -2) {
    new ChatRoom(peer);
    game_manager.run();
  }
  game_manager.shutDown();
  return peer == -2 ? 1 : 0;
}

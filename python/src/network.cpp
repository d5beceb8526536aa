// Network: the socket manager and its framed messages.

#include <optional>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <orvik/network/NetworkManager.h>

#include "Bind.h"
#include "Bindings.h"
#include "Errors.h"
#include "Guard.h"

namespace py = pybind11;

namespace ovpy {

// Puts the engine's socket manager in Python, in two ways. The calls written out as lambdas
// require a started engine, run inside guarded() and pass their result through check(), so a
// failure raises. The plain ones go through `Bind` with `Needs::START` and hand their codes, such
// as accept()'s -1 and -2, to Python as values. A server listens and accepts, a client connects,
// and both then send and receive by connection index.
void bindNetwork(py::module_& m) {
  auto network = managerClass<ov::NetworkManager>(m, "NetworkManager", m.attr("Manager"),
                                                  "Sockets polled by the game loop: framed messages to and from peers.");
  network.def(
      "listen",
      [](ov::NetworkManager* self, int port, std::string address) {
        // Asked before guarded(), so a call made too early is refused before the manager is
        // reached.
        Guard::requireStarted("NetworkManager.listen");
        guarded(self, "NetworkManager.listen",
                [&](ov::NetworkManager* p) { check(p->listen(port, address), "NetworkManager.listen"); });
      },
      py::arg("port") = 0, py::arg("address") = "127.0.0.1",
      "Listens for connections on `address` and `port` (0: any free one); EngineError when it cannot.");
  network.def(
      "connect",
      [](ov::NetworkManager* self, std::string address, int port) {
        Guard::requireStarted("NetworkManager.connect");
        // check() hands a good result through as well as refusing a bad one, which is how the
        // connection's index gets back to Python.
        return guarded(self, "NetworkManager.connect", [&](ov::NetworkManager* p) {
          return check(p->connect(address, port), "NetworkManager.connect");
        });
      },
      py::arg("address"), py::arg("port"), "Connects to a server; the new connection's index, EngineError when it cannot.");
  network.def(
      "send",
      [](ov::NetworkManager* self, int sock_index, py::bytes body) {
        Guard::requireStarted("NetworkManager.send");
        // The py::bytes parameter makes pybind11 refuse a str or a bytearray with TypeError; text
        // must be encoded by the caller, so no encoding is chosen here.
        guarded(self, "NetworkManager.send",
                [&](ov::NetworkManager* p) { check(p->send(sock_index, body), "NetworkManager.send"); });
      },
      py::arg("sock_index"), py::arg("body"), "Sends `body` as one message; EngineError when it cannot.");
  network.def(
      "receive",
      [](ov::NetworkManager* self, int sock_index) -> std::optional<py::bytes> {
        Guard::requireStarted("NetworkManager.receive");
        return guarded(self, "NetworkManager.receive", [&](ov::NetworkManager* p) -> std::optional<py::bytes> {
          // Filled by receive(), whose return value is the length. The body goes to Python by its
          // size, so zero bytes inside it survive.
          std::string body;
          int length = check(p->receive(sock_index, body), "NetworkManager.receive");
          // The length decides, not the body: 0 means no whole message has arrived and becomes
          // None. A failure has already raised in check(), so a polling loop can tell "nothing
          // yet" from "broken".
          return length == 0 ? std::nullopt : std::optional<py::bytes>(py::bytes(body));
        });
      },
      py::arg("sock_index"), "Takes one whole message off the connection: its body, or None when none waits.");
  network.def(
      "set_max_message_size",
      [](ov::NetworkManager* self, int size) {
        Guard::requireStarted("NetworkManager.set_max_message_size");
        guarded(self, "NetworkManager.set_max_message_size", [&](ov::NetworkManager* p) {
          check(p->setMaxMessageSize(size), "NetworkManager.set_max_message_size");
        });
      },
      py::arg("size"), "Sets the longest message, length field included; EngineError below 4.");
  // A method belongs in this list when its negative or zero results are answers the caller is
  // meant to test; one whose failure should raise is written out above with check().
  Bind<decltype(network)>(network, "NetworkManager", Needs::START)
      .method("get_server_port", &ov::NetworkManager::getServerPort, "The port listened on, -1 when not a server.")
      .method("is_server", &ov::NetworkManager::isServer, "True once listen() has set up a listening socket.")
      .method("accept", &ov::NetworkManager::accept,
              "Takes one pending connection: its index, -1 when none was pending, -2 when not a server.")
      .method("get_num_connected", &ov::NetworkManager::getNumConnected, "How many connections are open.")
      .method("is_data", &ov::NetworkManager::isData, py::arg("sock_index"),
              "Bytes waiting on the connection, -1 when it is not connected.")
      .method("gen_data_events", &ov::NetworkManager::genDataEvents, py::arg("sock_index"),
              "Sends a DATA event when a whole message waits: 1 when sent, 0 when none waits, -1 on error.")
      .method("close", &ov::NetworkManager::close, py::arg("sock_index"),
              "Closes the connection, with a CLOSE event; -1 for an index out of range.")
      .method("set_max_sockets", &ov::NetworkManager::setMaxSockets, py::arg("max_sockets"),
              "Sets the most connections accept() lets in.")
      .method("get_max_sockets", &ov::NetworkManager::getMaxSockets, "The most connections accept() lets in.")
      .method("get_max_message_size", &ov::NetworkManager::getMaxMessageSize,
              "The longest message, length field included.");
  // Copied into the module as plain integers at import. Assigning to them in Python changes
  // nothing in the engine.
  m.attr("LENGTH_BYTES") = ov::LENGTH_BYTES;
  m.attr("DEFAULT_MAX_MESSAGE_SIZE") = ov::DEFAULT_MAX_MESSAGE_SIZE;
}

}  // namespace ovpy

// Network: the socket manager and its framed messages.

#include <pybind11/pybind11.h>

#include <orvik/network/NetworkManager.h>

#include "Bind.h"
#include "Bindings.h"
#include "Errors.h"

namespace py = pybind11;

namespace ovpy {

void bindNetwork(py::module_& m) {
  auto network = managerClass<ov::NetworkManager>(m, "NetworkManager", m.attr("Manager"));
  network.def(
      "listen",
      [](ov::NetworkManager* self, int port, std::string address) {
        guarded(self, "NetworkManager.listen",
                [&](ov::NetworkManager* p) { check(p->listen(port, address), "NetworkManager.listen"); });
      },
      py::arg("port") = 0, py::arg("address") = "127.0.0.1");
  network.def("connect", [](ov::NetworkManager* self, std::string address, int port) {
    return guarded(self, "NetworkManager.connect",
                   [&](ov::NetworkManager* p) { return check(p->connect(address, port), "NetworkManager.connect"); });
  });
  network.def("send", [](ov::NetworkManager* self, int sock_index, py::bytes body) {
    guarded(self, "NetworkManager.send",
            [&](ov::NetworkManager* p) { check(p->send(sock_index, body), "NetworkManager.send"); });
  });
  network.def("receive", [](ov::NetworkManager* self, int sock_index) -> py::object {
    return guarded(self, "NetworkManager.receive", [&](ov::NetworkManager* p) -> py::object {
      std::string body;
      int length = check(p->receive(sock_index, body), "NetworkManager.receive");
      return length == 0 ? py::object(py::none()) : py::object(py::bytes(body));
    });
  });
  network.def("set_max_message_size", [](ov::NetworkManager* self, int size) {
    guarded(self, "NetworkManager.set_max_message_size", [&](ov::NetworkManager* p) {
      check(p->setMaxMessageSize(size), "NetworkManager.set_max_message_size");
    });
  });
  Bind<decltype(network)>(network, "NetworkManager")
      .method("get_server_port", &ov::NetworkManager::getServerPort)
      .method("is_server", &ov::NetworkManager::isServer)
      .method("accept", &ov::NetworkManager::accept)
      .method("get_num_connected", &ov::NetworkManager::getNumConnected)
      .method("is_data", &ov::NetworkManager::isData)
      .method("gen_data_events", &ov::NetworkManager::genDataEvents)
      .method("close", &ov::NetworkManager::close)
      .method("set_max_sockets", &ov::NetworkManager::setMaxSockets)
      .method("get_max_sockets", &ov::NetworkManager::getMaxSockets)
      .method("get_max_message_size", &ov::NetworkManager::getMaxMessageSize);
  m.attr("LENGTH_BYTES") = ov::LENGTH_BYTES;
  m.attr("DEFAULT_MAX_MESSAGE_SIZE") = ov::DEFAULT_MAX_MESSAGE_SIZE;
}

}  // namespace ovpy

// The game's processor time per frame of the web front end's server with spectators watching
// against none: each frame changes 40 cells of an 80 x 24 grid, as a battle's line of dialogue
// does, and the server sends the change to every page. The pages are Beast WebSocket clients
// on the loopback, reading on a thread of their own. What is measured is the processor time of
// the game's thread, the one running the loop below (Google Benchmark's default, the calling
// thread's clock): neither the server's sending thread nor the pages' reading is the game's.
// Frames are 2 ms apart so that the pages keep up, as they do at 30 frames a second; the wait
// is no processor time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <orvik/web/WebServer.h>

#include "support/BenchEngine.h"

namespace {

namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;

/// A spectator's page that reads every message and forgets it.
class Reader : public std::enable_shared_from_this<Reader> {
 public:
  explicit Reader(boost::asio::io_context& context) : socket(context) {}

  void open(int port) {
    auto self = shared_from_this();
    beast::get_lowest_layer(socket).async_connect(
        tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
        [self, port](beast::error_code error) {
          if (error)
            return;
          std::string host = "127.0.0.1:" + std::to_string(port);
          self->socket.set_option(beast::websocket::stream_base::decorator(
              [host](beast::websocket::request_type& request) { request.set(beast::http::field::origin, "http://" + host); }));
          self->socket.async_handshake(host, "/ws", [self](beast::error_code failed) {
            if (failed)
              return;
            static const unsigned char hello[] = {1, 1, 0};
            self->socket.binary(true);
            self->socket.async_write(boost::asio::buffer(hello), [self](beast::error_code, std::size_t) { self->read(); });
          });
        });
  }

 private:
  void read() {
    auto self = shared_from_this();
    socket.async_read(buffer, [self](beast::error_code error, std::size_t) {
      if (error)
        return;
      self->buffer.clear();
      self->read();
    });
  }

  beast::websocket::stream<beast::tcp_stream> socket;
  beast::flat_buffer buffer;
};

void BM_FrameWithSpectators(benchmark::State& state) {
  ovbench::BenchEngine engine("headless:true,\n");
  int spectators = static_cast<int>(state.range(0));
  ov::WebServer server;
  ov::WebServer::Settings settings;
  settings.port = 0;
  settings.max_spectators = spectators;
  if (!engine.started() || server.start(settings) != 0) {
    state.SkipWithError("the server did not start");
    return;
  }
  boost::asio::io_context pages;
  auto work = boost::asio::make_work_guard(pages);
  for (int i = 0; i < spectators; i++)
    std::make_shared<Reader>(pages)->open(server.getPort());
  std::thread reading([&pages] { pages.run(); });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server.getSpectatorCount() < spectators && std::chrono::steady_clock::now() < deadline)
    server.poll();

  ov::CellFrame frames[2] = {ov::CellFrame(80, 24, ov::Rgb()), ov::CellFrame(80, 24, ov::Rgb())};
  for (int column = 20; column < 60; column++)
    frames[1].put(column, 6, ov::ScreenCell{U'a' + static_cast<char32_t>(column % 26), ov::Rgb(255, 255, 0), ov::Rgb()});
  int frame = 0;
  std::clock_t process_start = std::clock();
  for (auto _ : state) {
    server.show(frames[frame++ % 2]);
    server.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Every thread's, the server's and the pages' included: for comparison only.
  state.counters["process_us"] = 1e6 * static_cast<double>(std::clock() - process_start) / CLOCKS_PER_SEC / frame;
  if (server.getSpectatorCount() != spectators)
    state.SkipWithError("pages were dropped or never joined");
  state.counters["spectators"] = server.getSpectatorCount();
  server.stop();
  work.reset();
  pages.stop();
  reading.join();
}
BENCHMARK(BM_FrameWithSpectators)->Arg(0)->Arg(100)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

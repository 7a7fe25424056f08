#pragma once
// A small HTTP server on the loopback address for download tests, with the faults a real
// server or network shows. It listens on a free port from construction to destruction; each
// connection is answered on a thread of its own by the server's current behaviour.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sn::testing {

class LocalHttpServer {
 public:
  enum class Behaviour {
    Serve,        ///< 200 with the body and its length
    Status,       ///< `status` with a short body
    Silent,       ///< reads the request and never answers
    ResetMidway,  ///< half the body, then a connection reset
    Truncated,    ///< announces the whole body, sends half, closes
    Huge,         ///< announces and sends `hugeBytes` bytes
    HugeUnsized,  ///< sends `hugeBytes` bytes with no length, ending at the close
    Drip,         ///< the body a byte at a time, `dripMillis` apart
    Redirect,     ///< 302 to the address in the body
  };

  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  /// "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;
  /// A loopback address where nothing listens (connections are refused).
  static std::string RefusingUrl(const std::string& path);

  void Set(Behaviour behaviour, std::string body = {}, int status = 200);
  uint64_t hugeBytes = 50ull * 1024 * 1024;
  int dripMillis = 50;

  /// The request lines ("GET /path HTTP/1.1") seen so far.
  std::vector<std::string> requests() const;

 private:
  void AcceptLoop();
  void Answer(int client);
  bool SendAll(int client, const std::string& bytes);
  void SendFiller(int client, uint64_t count);
  void WaitForStop();

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  Behaviour behaviour_ = Behaviour::Serve;
  std::string body_;
  int status_ = 200;
  std::vector<std::string> requests_;
  std::vector<std::thread> handlers_;
  std::thread acceptor_;
};

}  // namespace sn::testing

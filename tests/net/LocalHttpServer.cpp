/*
 * Answers HTTP requests over plain sockets, well or badly as the test has chosen. One thread
 * accepts connections and hands each to a handler thread, which reads the request's head, notes
 * its first line, copies the current behaviour and then sends the reply or the fault. The mutex
 * guards the behaviour, its body and status, the request list and the adding of handlers. The
 * atomic stop flag ends the accepting, waiting and sending loops, so that the destructor can join
 * the threads.
 */
#include "tests/net/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace sn::testing {

namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Binding to port 0 lets the system pick a free port, and getsockname then reads back which one it
// was. The caller owns the returned socket and has to close it.
int BoundSocket(int& port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return s;
}

// Without a length the client can tell the end of the body only by the connection closing, and
// `length` is then ignored.
std::string Header(int status, uint64_t length, bool withLength) {
  std::string h = "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Type: image/png\r\n";
  if (withLength) h += "Content-Length: " + std::to_string(length) + "\r\n";
  return h + "Connection: close\r\n\r\n";
}

}  // namespace

// The port is known and the socket listens before the thread starts, so a client may connect as
// soon as the constructor returns: it waits in the queue until it is accepted.
LocalHttpServer::LocalHttpServer() {
  listener_ = BoundSocket(port_);
  listen(listener_, 16);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

// The order matters. The flag goes up first, then the acceptor is joined, after which no handler
// can be added and the list can be walked without the lock. The socket is closed only once nobody
// polls it any more.
LocalHttpServer::~LocalHttpServer() {
  stop_ = true;
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  close(listener_);
  for (std::thread& t : handlers_)
    t.join();
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LocalHttpServer::RefusingUrl(const std::string& path) {
  int port = 0;
  const int s = BoundSocket(port);
  close(s);  // bound and closed without listening: the port refuses
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

void LocalHttpServer::Set(Behaviour behaviour, std::string body, int status) {
  std::lock_guard lock(mutex_);
  behaviour_ = behaviour;
  body_ = std::move(body);
  status_ = status;
}

std::vector<std::string> LocalHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LocalHttpServer::AcceptLoop() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    // The wait is at most 20 ms, so an idle loop soon sees the stop flag again.
    if (poll(&p, 1, 20) <= 0) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    std::lock_guard lock(mutex_);
    handlers_.emplace_back([this, client] {
      // Answer has several early returns. Closing here covers them all, and it is also the moment
      // when a reset set up by Answer takes effect.
      Answer(client);
      close(client);
    });
  }
}

void LocalHttpServer::WaitForStop() {
  while (!stop_)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

bool LocalHttpServer::SendAll(int client, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size() && !stop_) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that has
    // hung up into an error return, where a SIGPIPE would end the whole test process.
    const ssize_t n = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return sent == bytes.size();
}

void LocalHttpServer::SendFiller(int client, uint64_t count) {
  // One block is sent again and again, so the large body never exists in memory: 50 MiB go out as
  // 800 blocks. A client that gives up makes SendAll fail, which ends the loop.
  const std::string block(64 * 1024, 'x');
  for (uint64_t left = count; left > 0 && !stop_;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
    if (!SendAll(client, block.substr(0, n))) return;
    left -= n;
  }
}

void LocalHttpServer::Answer(int client) {
  std::string request;
  char buffer[4096];
  // The blank line that ends the head may arrive split over two reads, so the whole text so far is
  // searched. The size limit stops a head that never ends.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 64 * 1024) {
    const ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  Behaviour behaviour;
  std::string body;
  int status;
  {
    // The request is noted before any reply goes out, so a test that has its answer also finds the
    // request listed. Working on copies frees the lock before the slow sends, and a later Set
    // leaves this reply unchanged.
    std::lock_guard lock(mutex_);
    requests_.push_back(request.substr(0, request.find("\r\n")));
    behaviour = behaviour_;
    body = body_;
    status = status_;
  }
  const std::string half = body.substr(0, body.size() / 2);
  switch (behaviour) {
    case Behaviour::Serve:
      SendAll(client, Header(200, body.size(), true) + body);
      break;
    case Behaviour::Status:
      SendAll(client, Header(status, body.size(), true) + body);
      break;
    case Behaviour::Silent:
      WaitForStop();
      break;
    case Behaviour::ResetMidway: {
      SendAll(client, Header(200, body.size(), true) + half);
      linger hard{1, 0};  // close with a reset instead of an orderly end
      setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
      break;
    }
    case Behaviour::Truncated:
      // The same bytes as ResetMidway but with an orderly close: of 4000 announced bytes 2000
      // arrive, and only the length shows that some are lacking.
      SendAll(client, Header(200, body.size(), true) + half);
      break;
    case Behaviour::Huge:
      SendAll(client, Header(200, hugeBytes, true));
      SendFiller(client, hugeBytes);
      break;
    case Behaviour::HugeUnsized:
      SendAll(client, Header(200, 0, false));
      SendFiller(client, hugeBytes);
      break;
    case Behaviour::Redirect:
      SendAll(client, "HTTP/1.1 302 Found\r\nLocation: " + body +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      break;
    case Behaviour::Drip:
      SendAll(client, Header(200, body.size(), true));
      for (char c : body) {
        // This leaves only the loop over the bytes, when the server stops or the client has gone.
        if (stop_ || !SendAll(client, std::string(1, c))) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(dripMillis));
      }
      break;
  }
}

}  // namespace sn::testing

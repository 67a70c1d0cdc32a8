#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for driving the real web
// client in tests. One thread accepts; each connection gets its own thread so a slow
// route does not hold up the others. Every response closes its connection.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kl::test {

struct HttpRoute {
  int status = 200;
  std::string body;
  std::string headers;     // extra header lines, each ending in "\r\n"
  int delayMs = 0;         // wait this long before answering
  bool sendLength = true;  // false: the body ends when the connection closes
};

inline HttpRoute Reply(int status, std::string body, std::string headers = "", int delayMs = 0,
                       bool sendLength = true) {
  return HttpRoute{status, std::move(body), std::move(headers), delayMs, sendLength};
}

class TestHttpServer {
 public:
  TestHttpServer();
  ~TestHttpServer();

  void Route(const std::string& path, HttpRoute route);
  int port() const { return port_; }
  std::string Url(const std::string& path) const;
  int requestsServed() const { return served_.load(); }

  // A port with nothing listening on it, for connection-refused cases.
  static int UnusedPort();

 private:
  void Accept();
  void Serve(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  std::mutex mutex_;
  std::map<std::string, HttpRoute> routes_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace kl::test

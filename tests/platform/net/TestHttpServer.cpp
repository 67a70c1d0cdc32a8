/*
 * Answers HTTP requests on loopback with replies that tests register by path. The constructor
 * binds a port and starts the accepting thread, which hands each connection to a thread of its
 * own; that thread reads the request header, looks up the route, waits out its delay and replies.
 * The waiting loops check stop_ every few milliseconds, so the destructor can join the threads
 * soon after setting it. Routes are shared between threads and guarded by mutex_.
 */
#include "tests/platform/net/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace kl::test {
namespace {

int BoundSocket(int* port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, and getsockname() then reads back which one it was.
  // Fixed ports would clash when tests run side by side.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(fd);
    return -1;
  }
  *port = ntohs(addr.sin_port);
  return fd;
}

void SendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // send() may take only part of the data, hence the loop. Without MSG_NOSIGNAL, writing to a
    // client that has gone would raise SIGPIPE and end the whole test process.
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client hung up (timed out or over its limit)
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

TestHttpServer::TestHttpServer() {
  listenFd_ = BoundSocket(&port_);
  // A backlog past any burst a test sends: a full queue drops connections, and the
  // client only retries them a second later.
  if (listenFd_ >= 0 && listen(listenFd_, 128) == 0) acceptor_ = std::thread([this] { Accept(); });
}

TestHttpServer::~TestHttpServer() {
  stop_ = true;
  // The acceptor goes first because it adds to connections_ without a lock; once it has ended, the
  // loop below can walk the vector. The listening socket is closed last, since the acceptor polls
  // it until then.
  if (acceptor_.joinable()) acceptor_.join();
  for (auto& c : connections_) c.join();
  if (listenFd_ >= 0) close(listenFd_);
}

void TestHttpServer::Route(const std::string& path, HttpRoute route) {
  // Routes may be added or replaced while connection threads are reading the map.
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

std::string TestHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int TestHttpServer::UnusedPort() {
  int port = 0;
  int fd = BoundSocket(&port);
  // The port was bound but never listened on, so connecting to it is refused.
  if (fd >= 0) close(fd);
  return port;
}

void TestHttpServer::Accept() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The timeout lets the loop notice stop_; a plain blocking accept() would keep the destructor
    // waiting for ever.
    if (poll(&p, 1, 20) <= 0) continue;
    int fd = accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    connections_.emplace_back([this, fd] { Serve(fd); });
  }
}

void TestHttpServer::Serve(int fd) {
  std::string request;
  char buffer[2048];
  // Bounds the wait for a client that connects but never finishes its header.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (request.find("\r\n\r\n") == std::string::npos && !stop_ &&
         std::chrono::steady_clock::now() < giveUp) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  // "GET /path HTTP/1.1"
  const size_t start = request.find(' ');
  // If the first space is missing, npos is passed on and the path ends up empty. For "GET /quick
  // HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters from 4.
  const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
  const std::string path =
      end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);

  HttpRoute route{404, "no route", "", 0, true};
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock so that the delay and the sending run without it; otherwise a slow
    // route would block the others.
    if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
  }
  const auto answerAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(route.delayMs);
  // Sleeps in short slices so that a delay of seconds does not hold up the destructor.
  while (!stop_ && std::chrono::steady_clock::now() < answerAt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::string response = "HTTP/1.1 " + std::to_string(route.status) + " Test\r\n" +
                         "Connection: close\r\n" + route.headers;
  // Without a length the client takes the body to end where the connection does, so the close()
  // below is part of the reply.
  if (route.sendLength) response += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  response += "\r\n" + route.body;
  SendAll(fd, response);
  ++served_;
  close(fd);
}

}  // namespace kl::test

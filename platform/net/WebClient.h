#pragma once
// Runs every web request of the process on one worker thread (libcurl multi interface),
// so a frame never waits on the network. Results reach the main thread only through
// MainThreadQueue::Main(); see WebRequest for what a result looks like.
//
// Only http and https are allowed, also for redirects; TLS peers and host names are
// verified; every transfer has a connect and a total timeout and a body size limit.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/WebRequest.h"

namespace kl {

struct WebClientOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{30'000};
  // A larger body fails the request instead of growing without bound.
  std::size_t maxBodyBytes = 8 * 1024 * 1024;
  long maxRedirects = 5;
};

class WebClient {
 public:
  explicit WebClient(WebClientOptions options = {});
  // Aborts what is still in flight (those requests complete with an error on the next
  // drain) and joins the worker.
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Main thread. Never fails synchronously: an empty or malformed URL, like any other
  // failure, arrives through the completion.
  std::shared_ptr<WebRequest> Get(std::string url, WebRequest::Completion done = {});

  // The process-wide client, shut down at exit.
  static WebClient& Shared();

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace kl

#pragma once
// One GET request, owned by the main thread. A WebClient runs the transfer on its worker
// thread and hands the result back through the main-thread queue, so everything here
// changes only while the queue is drained: isDone() flips in a known frame.
//
// Outcome: a 2xx response is a success (error() empty). Anything else is a failure with
// an error text: "HTTP <code>" for a non-2xx response (the code and body are kept), or
// the transport's reason (refused, timed out, body too large, scheme not allowed, bad
// URL) with responseCode() 0.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace kl {

class WebRequest {
 public:
  // Runs on the main thread when the request completes; never after Cancel() or after
  // the last owner let go of the request.
  using Completion = std::function<void(WebRequest&)>;

  WebRequest(std::string url, Completion done);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Starts a GET on the process-wide client.
  static std::shared_ptr<WebRequest> Get(std::string url, Completion done = {});

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  // The body as text and as bytes; both views of the same download.
  const std::string& text() const { return body_; }
  std::span<const std::uint8_t> data() const;

  // Stops the transfer and drops the completion. The request reads as done with the
  // error "cancelled", so a routine waiting on it moves on.
  void Cancel();

 private:
  friend class WebClient;
  // Main thread only; a second completion (after Cancel) is ignored.
  void Complete(long responseCode, std::string body, std::string error);
  // Shared with the worker, which aborts the transfer once it reads true.
  std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);

  std::string url_;
  Completion completion_;
  bool done_ = false;
  long responseCode_ = 0;
  std::string body_;
  std::string error_;
};

}  // namespace kl

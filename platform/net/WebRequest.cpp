/*
 * Holds the state of one GET on the main thread: Complete records the outcome once, and Cancel
 * goes through it with an error of its own.
 */
#include "platform/net/WebRequest.h"

#include "platform/net/WebClient.h"

namespace kl {

WebRequest::WebRequest(std::string url, Completion done)
    : url_(std::move(url)), completion_(std::move(done)) {}

// Letting go of the request also tells the worker to stop its transfer.
WebRequest::~WebRequest() { cancelled_->store(true); }

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Completion done) {
  return WebClient::Shared().Get(std::move(url), std::move(done));
}

std::span<const std::uint8_t> WebRequest::data() const {
  return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

void WebRequest::Cancel() {
  cancelled_->store(true);
  // Cleared before Complete, which would otherwise call it.
  completion_ = nullptr;
  if (!done_) Complete(0, {}, "cancelled");
}

void WebRequest::Complete(long responseCode, std::string body, std::string error) {
  if (done_) return;
  done_ = true;
  responseCode_ = responseCode;
  body_ = std::move(body);
  error_ = std::move(error);
  // Moved out first: the completion may drop the last other owner of this request.
  Completion completion = std::move(completion_);
  // A moved-from std::function may still hold a target, so it is emptied explicitly.
  completion_ = nullptr;
  if (completion) completion(*this);
}

}  // namespace kl

#pragma once
// Work posted from other threads (web requests, ad SDK callbacks) waits here until the
// main thread drains it, once per frame. Nothing else may touch components off-thread.
#include <functional>
#include <mutex>
#include <vector>

namespace kl {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // Safe from any thread.
  void Post(Task task);
  // Main thread only: runs everything posted before the call, in posting order.
  // Work posted while draining waits for the next drain, so a frame always ends.
  size_t Drain();
  size_t Pending() const;

  // The process-wide queue the engine drains each frame.
  static MainThreadQueue& Main();

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
};

}  // namespace kl

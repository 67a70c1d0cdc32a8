/*
 * Collects tasks under a mutex and runs them in batches with the mutex released, so a running task
 * can call Post without deadlocking.
 */
#include "platform/engine/MainThreadQueue.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace kl {

void MainThreadQueue::Post(Task task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

size_t MainThreadQueue::Drain() {
  std::vector<Task> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(tasks_);
  }
  for (auto& task : batch) {
    // A task that throws is logged, the rest still run, and it counts in the returned size.
    try {
      task();
    } catch (const std::exception& e) {
      LogError(std::string("main-thread task threw: ") + e.what());
    } catch (...) {
      LogError("main-thread task threw an unknown exception");
    }
  }
  return batch.size();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

MainThreadQueue& MainThreadQueue::Main() {
  static MainThreadQueue queue;
  return queue;
}

}  // namespace kl

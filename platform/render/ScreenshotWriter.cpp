/*
 * Turns queued pixel buffers into PNG files on one background thread. Submit checks a job's size
 * and appends it under the mutex, Run takes jobs oldest first and encodes them with the mutex
 * released, and results return through the main-thread queue. The job queue and the busy and
 * stopping flags are shared between threads, so they are touched only under the mutex.
 */
#include "platform/render/ScreenshotWriter.h"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"

namespace kl {

ScreenshotWriter::ScreenshotWriter() : worker_([this] { Run(); }) {}

ScreenshotWriter::~ScreenshotWriter() {
  {
    // Set under the mutex so the worker cannot test its wait condition, miss the flag and then
    // sleep through the notify. The join returns only after Run has emptied the queue.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void ScreenshotWriter::Submit(std::string path, int width, int height, std::vector<uint8_t> rgba,
                              Done done) {
  // Negative sizes count as 0 and are refused below. Widening before multiplying avoids int
  // overflow; 1280 by 720 expects 3,686,400 bytes.
  size_t expected = static_cast<size_t>(width > 0 ? width : 0) *
                    static_cast<size_t>(height > 0 ? height : 0) * 4;
  if (expected == 0 || rgba.size() != expected) {
    LogError("screenshot: bad image size for " + path);
    // Posted even on refusal, so the callback never runs inside Submit.
    if (done) MainThreadQueue::Main().Post([done, path] { done(false, path); });
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(path), width, height, std::move(rgba), std::move(done)});
  }
  wake_.notify_one();
}

void ScreenshotWriter::WaitForAll() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void ScreenshotWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and everything queued is written
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Covers the job that has left the queue but is not yet written; without it WaitForAll could
    // return while the last file is still encoding.
    busy_ = true;
    lock.unlock();
    bool ok = Encode(job);
    if (!ok) LogError("screenshot: cannot write " + job.path);
    if (job.done) {
      Done done = std::move(job.done);
      std::string path = job.path;
      MainThreadQueue::Main().Post([done, ok, path] { done(ok, path); });
    }
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

bool ScreenshotWriter::Encode(const Job& job) {
  // OpenGL reads bottom row first; PNG stores the top row first.
  size_t rowBytes = static_cast<size_t>(job.width) * 4;
  std::vector<uint8_t> flipped(job.rgba.size());
  for (int y = 0; y < job.height; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * rowBytes],
                &job.rgba[static_cast<size_t>(job.height - 1 - y) * rowBytes], rowBytes);
  // The window's alpha channel is not meant to be seen; a screenshot is opaque.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  // Written beside the target and renamed, so a reader never sees half a file.
  std::string temp = job.path + ".part";
  if (!stbi_write_png(temp.c_str(), job.width, job.height, 4, flipped.data(),
                      static_cast<int>(rowBytes))) {
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), job.path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace kl

#pragma once
// Encodes screenshots to PNG on a worker thread: encoding a 720p frame takes longer
// than a frame, so the main thread only copies the pixels and moves on.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kl {

class ScreenshotWriter {
 public:
  // Runs on the main thread (through the main-thread queue) once the file is written.
  using Done = std::function<void(bool ok, const std::string& path)>;

  ScreenshotWriter();
  ~ScreenshotWriter();  // finishes what is queued
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  // `rgba` is width*height*4 bytes, bottom row first, as glReadPixels returns it.
  void Submit(std::string path, int width, int height, std::vector<uint8_t> rgba, Done done = {});
  // Blocks until every submitted screenshot is on disk; for exit and tests.
  void WaitForAll();

 private:
  struct Job {
    std::string path;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Done done;
  };

  void Run();
  static bool Encode(const Job& job);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace kl

#pragma once
// Shared fixture: captures "ad" trace lines (with the thread that wrote them) and
// drives the network a frame at a time the way the engine does: advance, then drain.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"

namespace kl::ads::test {

class AdFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThreadQueue::Main().Drain();
    SetTraceSink([this](std::string_view kind, std::string_view text) {
      if (kind != "ad") return;
      std::lock_guard lock(mutex_);
      lines_.emplace_back(text);
      threads_.push_back(std::this_thread::get_id());
    });
  }
  void TearDown() override {
    SetTraceSink({});
    MainThreadQueue::Main().Drain();
  }

  // One engine frame: the network's clock, then the main-thread queue.
  static void Frame(SimulatedAdNetwork& network, double seconds) {
    network.Advance(seconds);
    MainThreadQueue::Main().Drain();
  }
  // Frames of step seconds until the network's clock has moved by seconds.
  static void Run(SimulatedAdNetwork& network, double seconds, double step = 0.25) {
    for (double t = 0; t < seconds; t += step) Frame(network, step);
  }

  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<std::thread::id> Threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  // Lines written since the last call, so a test can check one step at a time.
  std::vector<std::string> TakeLines() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out(lines_.begin() + taken_, lines_.end());
    taken_ = lines_.size();
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::thread::id> threads_;
  size_t taken_ = 0;
};

}  // namespace kl::ads::test

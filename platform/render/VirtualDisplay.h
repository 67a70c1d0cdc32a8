#pragma once
// An X display for tests, benchmarks and automation on machines without a screen:
// uses $DISPLAY when its server is there, otherwise starts a private Xvfb on a free
// display number and points DISPLAY at it for the life of this object.
#include <memory>
#include <string>

namespace kl {

class VirtualDisplay {
 public:
  // Null (with a log line) when there is no display and Xvfb cannot be started.
  static std::unique_ptr<VirtualDisplay> Ensure(int width = 1280, int height = 720);
  ~VirtualDisplay();  // stops the Xvfb it started and restores DISPLAY
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& Name() const { return name_; }
  bool StartedServer() const { return pid_ > 0; }

 private:
  VirtualDisplay(std::string name, int pid, std::string previous, bool hadPrevious)
      : name_(std::move(name)), pid_(pid), previous_(std::move(previous)), hadPrevious_(hadPrevious) {}

  std::string name_;
  int pid_;
  std::string previous_;
  bool hadPrevious_;
};

}  // namespace kl

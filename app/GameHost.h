#pragma once
// The running game as the automation script sees it: buttons to click, keys and axes
// to feed, texts and the hierarchy to read.
#include "app/Script.h"

namespace kl::app {

class GameHost : public ScriptHost {
 public:
  explicit GameHost(Engine& engine) : engine_(engine) {}

  std::string Click(const std::string& target) override;
  std::string Key(const std::string& name, bool down) override;
  std::string Axis(const std::string& name, float value) override;
  std::string Touch(float x, float y, float x2, float y2, bool drag) override;
  std::string Screenshot(const std::string& file) override;
  std::string Tree() override;
  std::string TextAt(const std::string& path, std::string& error) override;

 private:
  Engine& engine_;
};

}  // namespace kl::app

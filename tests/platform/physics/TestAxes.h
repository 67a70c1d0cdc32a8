#pragma once
// Named axes a test sets by hand, handed to controllers as the reader the app wires,
// and a clock that runs an engine at one physics step per frame.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"

namespace kl::test {

struct TestAxes {
  std::map<std::string, float, std::less<>> values;
  float& operator[](const std::string& axis) { return values[axis]; }
  std::function<float(std::string_view)> Reader() {
    return [this](std::string_view axis) {
      auto it = values.find(axis);
      return it == values.end() ? 0.0f : it->second;
    };
  }
};

inline void RunSeconds(Engine& engine, float seconds) {
  for (int i = 0, n = static_cast<int>(seconds * 50 + 0.5f); i < n; ++i) engine.Tick(0.02);
}

}  // namespace kl::test

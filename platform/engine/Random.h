#pragma once
// The one source of random draws, so a run is repeatable from its seed (--seed N).
#include <cstdint>
#include <random>

namespace kl {

class Random {
 public:
  static void Seed(uint64_t seed) { Engine().seed(seed); }
  // Integer in [min, max): like a typical engine, the upper bound is exclusive.
  static int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
  }
  // Float in [min, max].
  static float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Engine());
  }
  static float value() { return Range(0.0f, 1.0f); }

 private:
  static std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0);
    return engine;
  }
};

}  // namespace kl

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Flicker.h"

namespace kl {
namespace {

// A flame stretches and shrinks but keeps its volume, and flames side by side keep
// beats of their own.
TEST(Flicker, StretchesKeepingItsVolumeOnABeatOfItsOwn) {
  Engine engine;
  GameObject* a = GameObject::Create("Flames");
  GameObject* b = GameObject::Create("Flames");
  a->AddComponent<Flicker>();
  b->AddComponent<Flicker>();
  float lowest = 10, highest = 0;
  bool apart = false;
  for (int i = 0; i < 120; ++i) {
    engine.Tick(1.0 / 60);
    const Vec3 s = a->transform().localScale();
    EXPECT_NEAR(s.x * s.y * s.z, 1.0f, 1e-4f);
    lowest = std::min(lowest, s.y);
    highest = std::max(highest, s.y);
    apart = apart || std::fabs(s.y - b->transform().localScale().y) > 0.02f;
  }
  EXPECT_GT(highest - lowest, 0.15f);
  EXPECT_TRUE(apart);
}

}  // namespace
}  // namespace kl

#pragma once
// The harness every scene test stands on: the run's process-wide state (preferences,
// log and trace sinks, input, ad ids, ...) fresh before the test and reset after it,
// an engine with physics, and frames of the game's 1/60 s. A test builds its scene or
// registers the game's scenes and loads one.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RunServices.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"

namespace kl::test {

class SceneTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  SceneTest() { physics.Install(engine); }
  ~SceneTest() override { RunServices::ResetAll(); }

  void Frame(int n = 1, double seconds = kFrame) {
    for (int i = 0; i < n; ++i) engine.Tick(seconds);
  }
  GameObject* Find(const std::string& path) { return engine.FindPath(path); }
  bool Active(const std::string& path) {
    GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  // The label at `path`, or failing that the first under it; "<none>" when there is none.
  std::string TextOf(const std::string& path) {
    GameObject* o = Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    if (o && !t) t = o->GetComponentInChildren<Text>();
    return t ? t->text() : "<none>";
  }

  RunServices services;  // first: made before the engine and gone after it
  Engine engine;
  PhysicsWorld physics;
};

}  // namespace kl::test

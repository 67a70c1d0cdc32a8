/*
 * Switches cameras on and off and checks which one is drawn, both by asking for it and through the
 * "camera" trace lines collected by the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/SceneCamera.h"

namespace kl {
namespace {

class SceneCameras : public ::testing::Test {
 protected:
  SceneCameras() {
    SetTraceEnabled(true);
    SetTraceSink([this](std::string_view kind, std::string_view text) {
      if (kind == "camera") trace.emplace_back(text);
    });
  }
  ~SceneCameras() override {
    // The sink writes to the trace vector, which is destroyed before the engine, so it must be
    // gone before the engine tears down its cameras.
    SetTraceSink({});
    SetTraceEnabled(false);
  }
  SceneCamera* Camera(const std::string& name, int priority, GameObject* parent = nullptr) {
    auto* c = GameObject::Create(name, parent)->AddComponent<SceneCamera>();
    c->setPriority(priority);
    return c;
  }

  Engine engine;
  std::vector<std::string> trace;
};

TEST_F(SceneCameras, TheHighestPriorityCameraSwitchedOnIsDrawn) {
  EXPECT_EQ(SceneCamera::Drawn(), nullptr);
  SceneCamera* chase = Camera("Main Camera", 0);
  GameObject* level = GameObject::Create("Level");
  level->SetActive(false);
  // It outranks the chase camera, but its inactive parent keeps it out of the choice.
  SceneCamera* ending = Camera("Ending Camera", 10, level);
  engine.Tick(0.02);
  EXPECT_EQ(SceneCamera::Drawn(), chase);

  level->SetActive(true);  // the level's end takes the view
  // No tick comes in between: the choice follows the switch at once.
  EXPECT_EQ(SceneCamera::Drawn(), ending);
  chase->setEnabled(false);
  chase->setEnabled(true);  // switched on again, but lower: still the ending camera
  EXPECT_EQ(SceneCamera::Drawn(), ending);
  ending->gameObject()->SetActive(false);  // and gives it back
  EXPECT_EQ(SceneCamera::Drawn(), chase);

  // Among equals, the one switched on last.
  SceneCamera* other = Camera("Other", 0);
  engine.Tick(0.02);
  EXPECT_EQ(SceneCamera::Drawn(), other);
  other->setPriority(-1);
  EXPECT_EQ(SceneCamera::Drawn(), chase);
  // One line for each change of the drawn camera, named by its path. Switching the chase camera
  // off and on behind the ending camera adds none.
  EXPECT_EQ(trace, (std::vector<std::string>{"Main Camera", "Level/Ending Camera", "Main Camera", "Other",
                                             "Main Camera"}));
}

}  // namespace
}  // namespace kl

#include "app/SceneDrawer.h"

#include <gtest/gtest.h>

#include "content/gameplay/GamePlayScene.h"
#include "content/scenes/Scenes.h"
#include "game/level/GameManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/SteeringFlags.h"
#include "tests/platform/render/GlFixture.h"

namespace kl::test {
namespace {

bool Within(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// A level of the real "Game Play" scene, drawn the way the window draws it, from a
// camera that stays where the chase camera was at the start.
class SceneDrawerDrive : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    PlayerPrefs::Close();
    Analytics::Close();
    SteeringFlags::ChangeController(0);
    InputState::Main().Reset();
    physics_.Install(engine_);
    content::RegisterScenes(engine_, {});
    engine_.SetInputHook([this] { InputState::Main().BeginFrame(engine_.unscaledDeltaTime()); });
    drawer_ = std::make_unique<app::SceneDrawer>(*renderer_);
  }
  void TearDown() override {
    InputState::Main().Reset();
    PlayerPrefs::Close();
    GlFixture::TearDown();
  }

  void Load(int level) {
    PlayerPrefs::SetInt("Level", level);
    PlayerPrefs::SetInt("Vehicle", 1);
    engine_.LoadSceneImmediately(content::kGamePlayScene);
    manager_ = FindObjectOfType<GameManager>();
    ASSERT_NE(manager_, nullptr);
    if (GameObject* traffic = manager_->tafficSpawner.get()) traffic->SetActive(false);
    for (int i = 0; i < 30; ++i) engine_.Tick(1.0 / 60.0);  // the car settles on its wheels
    // From here the chase camera stays put: "Main Camera" where it was, looking ahead.
    auto* chase = engine_.FindObjectOfType<ChaseCamera>();
    ASSERT_NE(chase, nullptr);
    Vec3 at = chase->position();
    Quat rotation = chase->rotation();
    chase->setEnabled(false);
    GameObject* camera = engine_.FindPath("Main Camera", false);
    ASSERT_NE(camera, nullptr);
    camera->transform().setPosition(at);
    camera->transform().setRotation(rotation);
  }

  // Mean column of the pixels the vehicle's own meshes change: the frame drawn with and
  // without them, shadows off so only the car itself counts.
  float CarColumn() {
    GameObject* car = manager_->vehicle.get();
    auto draw = [&] {
      drawer_->Fill(engine_, list_);
      list_.light.shadows = false;
      return Shoot(list_);
    };
    std::vector<MeshRenderer*> parts;
    for (MeshRenderer* r : engine_.FindObjectsOfType<MeshRenderer>())
      if (Within(r->gameObject(), car)) parts.push_back(r);
    Image with = draw();
    for (MeshRenderer* r : parts) r->setEnabled(false);
    Image without = draw();
    for (MeshRenderer* r : parts) r->setEnabled(true);
    int count = 0;
    float sum = 0;
    for (int y = 0; y < with.height; ++y)
      for (int x = 0; x < with.width; ++x)
        if (Differs(with.At(x, y), without.At(x, y), 0.06f)) {
          ++count;
          sum += static_cast<float>(x);
        }
    EXPECT_GT(count, 50) << "the car is not in the picture";
    return count ? sum / static_cast<float>(count) : 0;
  }

  Engine engine_;
  PhysicsWorld physics_;
  std::unique_ptr<app::SceneDrawer> drawer_;
  GameManager* manager_ = nullptr;
  RenderList list_;
};

// A player holding the accelerator and Right sees the car go right on screen, and Left
// left: steering, the world's axes and the drawing agree.
TEST_F(SceneDrawerDrive, CarHeldRightMovesRightOnScreen) {
  struct Case {
    const char* key;
    float sign;
  };
  for (Case c : {Case{"right", 1}, Case{"left", -1}}) {
    SCOPED_TRACE(c.key);
    Load(1);
    if (HasFatalFailure()) return;
    float start = CarColumn();
    InputState::Main().PressKey("up");
    InputState::Main().PressKey(c.key);
    for (int i = 0; i < 90; ++i) engine_.Tick(1.0 / 60.0);
    InputState::Main().ReleaseKey("up");
    InputState::Main().ReleaseKey(c.key);
    engine_.Tick(1.0 / 60.0);
    float end = CarColumn();
    EXPECT_GT((end - start) * c.sign, kWidth * 0.1f) << "from column " << start << " to " << end;
  }
}

}  // namespace
}  // namespace kl::test

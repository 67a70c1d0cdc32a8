// The line-up's pictures, made while the menu scene runs: what each is drawn from, where
// it is kept, and that the models drawn leave nothing behind in the scene.
#include "content/vehicles/GaragePictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/vehicles/VehicleRecords.h"
#include "content/menu/MenuScene.h"
#include "content/scenes/Scenes.h"
#include "game/progress/catalogue/SaveLoadVehiclesData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/SpriteStore.h"
#include "tests/platform/storage/TempDir.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

class GaragePicturesTest : public test::SceneTest {
 protected:
  GaragePicturesTest() {
    SaveLoadVehiclesData::SetFolder(dir.Path());
    SetLogSink([](LogLevel, std::string_view) {});
    RegisterScenes(engine, {});
    engine.LoadSceneImmediately(kMenuScene);
    engine.Tick(1.0 / 60.0);
  }
  ~GaragePicturesTest() override {
    SpriteStore::Clear();
    SaveLoadVehiclesData::SetFolder({});
  }

  kl::testing::TempDir dir;
};

// Where a point lands in the picture, -1 to 1 across each way.
Vec2 Projected(const Camera& camera, float aspect, Vec3 p) {
  const Vec3 rel = p - camera.position;
  const float depth = Dot(rel, camera.rotation * Vec3::Forward());
  const float tanY = std::tan(camera.fovY * 0.5f * kDeg2Rad);
  return {Dot(rel, camera.rotation * Vec3::Right()) / (depth * tanY * aspect),
          Dot(rel, camera.rotation * Vec3::Up()) / (depth * tanY)};
}

TEST_F(GaragePicturesTest, EachVehicleIsDrawnWholeFromTheFrontAndKeptUnderItsSpriteName) {
  const float aspect = static_cast<float>(kVehiclePictureWidth) / static_cast<float>(kVehiclePictureHeight);
  const size_t objectsBefore = engine.objectCount();
  const auto& records = VehicleRecords();
  ASSERT_GE(records.size(), 2u);
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(records[i].detailImage);
    std::vector<uint8_t> drawn;
    bool sirenLampShown = false;
    const bool made = MakeVehiclePicture(records[i].detailImage, [&](const std::vector<const MeshRenderer*>& parts, const Camera& camera,
                                                const DirectionalLight& light, int width, int height) {
      EXPECT_EQ(width, kVehiclePictureWidth);
      EXPECT_EQ(height, kVehiclePictureHeight);
      EXPECT_GT(parts.size(), 10u);
      // Every corner of every part is in the picture, and the outline reaches close to
      // its edges on one side or the other, about the middle.
      Vec2 lo{10, 10}, hi{-10, -10};
      for (const MeshRenderer* part : parts) {
        sirenLampShown |= part->gameObject()->name() == "Red" || part->gameObject()->name() == "Blue";
        const Mat4 m = part->WorldMatrix();
        for (int c = 0; c < 8; ++c) {
          const Vec2 p = Projected(camera, aspect,
                                   m.MultiplyPoint({c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f}));
          lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
          hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
      }
      EXPECT_GE(lo.x, -1.0f);
      EXPECT_LE(hi.x, 1.0f);
      EXPECT_GE(lo.y, -1.0f);
      EXPECT_LE(hi.y, 1.0f);
      EXPECT_GT(std::max(hi.x - lo.x, hi.y - lo.y), 1.7f) << "the vehicle is small in its picture";
      EXPECT_NEAR(lo.x + hi.x, 0, 0.05f);
      EXPECT_NEAR(lo.y + hi.y, 0, 0.05f);
      // Seen from ahead and above, lit from the camera's side.
      const Vec3 look = camera.rotation * Vec3::Forward();
      EXPECT_LT(look.z, -0.5f);
      EXPECT_LT(look.y, -0.1f);
      EXPECT_GT(Dot(light.direction, look), 0.2f);
      drawn.assign(static_cast<size_t>(width * height * 4), static_cast<uint8_t>(i));
      return drawn;
    });
    EXPECT_TRUE(made);
    EXPECT_FALSE(sirenLampShown) << "the flashing siren lamps are off until the siren sounds";
    const auto kept = SpriteStore::Find(records[i].detailImage);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->rgba, drawn);
  }
  engine.Tick(1.0 / 60.0);
  EXPECT_EQ(engine.objectCount(), objectsBefore) << "a picture's model stayed in the scene";

  // No vehicle of that sprite, and a renderer that could not draw: nothing made or kept.
  const auto blank = [](auto&&...) { return std::vector<uint8_t>(); };
  EXPECT_FALSE(MakeVehiclePicture("vehicles/No Such Van", blank));
  EXPECT_FALSE(MakeVehiclePicture("", blank));
  SpriteStore::Clear();
  EXPECT_FALSE(MakeVehiclePicture(records[0].detailImage, blank));
  EXPECT_EQ(SpriteStore::Find(records[0].detailImage), nullptr);
}

}  // namespace
}  // namespace kl::content

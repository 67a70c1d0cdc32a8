#include "platform/render/ParticleRenderer.h"

#include <gtest/gtest.h>

#include "platform/render/Shapes.h"
#include "tests/platform/render/GlFixture.h"

namespace kl::test {
namespace {

class ParticleRendererTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    list_.camera.position = {0, 2, -10};
    list_.camera.rotation = Quat::LookRotation({0.1f, -0.1f, 1});
    list_.sky = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};  // black, so a sprite's pixels stand out
  }
  std::pair<float, float> ToPixel(Vec3 p) const {
    Mat4 viewProj = list_.camera.Projection(float(kWidth) / kHeight) * list_.camera.View();
    Vec3 ndc = viewProj.MultiplyPoint(p);
    return {(ndc.x * 0.5f + 0.5f) * kWidth, (0.5f - ndc.y * 0.5f) * kHeight};
  }
  RenderList list_;
};

// The mean pixel of the picture where `channel` is the bright one.
struct Spot {
  int count = 0;
  float x = 0, y = 0;
};
Spot Find(const Image& shot, int channel) {
  Spot s;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      Vec3 c = shot.At(x, y);
      float v[3] = {c.x, c.y, c.z};
      if (v[channel] > 0.2f && v[channel] > v[(channel + 1) % 3] + 0.1f &&
          v[channel] > v[(channel + 2) % 3] + 0.1f) {
        ++s.count;
        s.x += static_cast<float>(x);
        s.y += static_cast<float>(y);
      }
    }
  if (s.count) {
    s.x /= static_cast<float>(s.count);
    s.y /= static_cast<float>(s.count);
  }
  return s;
}

TEST_F(ParticleRendererTest, ABillboardLandsWhereItsWorldPositionProjects) {
  // One of each kind: a covering red sprite up and to the right, an additive green one
  // low on the left, drawn in one instanced draw.
  Vec3 red{4, 4, 12}, green{-5, 0.5f, 6};
  list_.alphaBillboards.push_back({red, 2, {1, 0, 0, 1}});
  list_.additiveBillboards.push_back({green, 1.5f, {0, 1, 0, 1}});
  Image shot = Shoot(list_);
  for (auto [at, channel] : {std::pair{red, 0}, std::pair{green, 1}}) {
    Spot spot = Find(shot, channel);
    auto [px, py] = ToPixel(at);
    ASSERT_GT(spot.count, 20) << "sprite at channel " << channel << " not drawn";
    EXPECT_NEAR(spot.x, px, 1.5f);
    EXPECT_NEAR(spot.y, py, 1.5f);
  }
  EXPECT_EQ(renderer_->LastFrame().billboardsDrawn, 2);
  EXPECT_EQ(renderer_->LastFrame().sceneDrawCalls, 2);  // the sky and the particles
}

TEST_F(ParticleRendererTest, SpritesBehindTheWorldBehindTheCameraOrOnTheLensAreNotSeen) {
  MeshId box = renderer_->CreateMesh(Shapes::Box());
  MaterialId blue = renderer_->CreateMaterial({.color = {0.1f, 0.1f, 0.9f, 1}, .texture = {}});
  list_.light.shadows = false;
  list_.Add(box, blue, Mat4::TRS({1, 1, 4}, Quat::Identity(), Vec3::One() * 4));
  list_.alphaBillboards.push_back({{1, 1, 10}, 1.5f, {1, 0, 0, 1}});   // behind the box
  list_.alphaBillboards.push_back({{0, 2, -20}, 3, {1, 0, 0, 1}});     // behind the camera
  // Right in front of the lens: it would fill the picture, so it is left out.
  list_.alphaBillboards.push_back({list_.camera.position + list_.camera.rotation * Vec3{0, 0, 1}, 3, {1, 0, 0, 1}});
  Image shot = Shoot(list_);
  EXPECT_EQ(Find(shot, 0).count, 0);
  EXPECT_EQ(renderer_->LastFrame().billboardsDrawn, 1);
}

}  // namespace
}  // namespace kl::test

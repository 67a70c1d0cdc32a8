#include "platform/render/PictureRenderer.h"

#include <gtest/gtest.h>

#include "platform/render/Shapes.h"
#include "tests/platform/render/GlFixture.h"

namespace kl::test {
namespace {

using PictureRendererTest = GlFixture;

struct Pixel {
  int r, g, b, a;
};
Pixel At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

TEST_F(PictureRendererTest, ModelFillsTheMiddleOnAClearBackgroundAndTheFrameAfterIsUntouched) {
  const MeshId box = renderer_->CreateMesh(Shapes::Box());
  const MaterialId red = renderer_->CreateMaterial({.color = {0.9f, 0.1f, 0.1f, 1}, .texture = {}});
  const MaterialId glass = renderer_->CreateMaterial({.color = {0.1f, 0.1f, 0.9f, 0.5f}, .texture = {}});
  RenderList picture;
  picture.camera.position = {0, 0, -5};
  picture.Add(box, red, Mat4::TRS({0, 0, 0}, Quat::Identity(), Vec3::One() * 2));
  // A see-through pane off to the side, over nothing.
  picture.Add(box, glass, Mat4::TRS({2.2f, 1.2f, 0}, Quat::Identity(), {0.6f, 0.6f, 0.1f}));

  constexpr int kW = 96, kH = 64;
  const std::vector<uint8_t> rgba = PictureRenderer::Draw(*renderer_, picture, kW, kH);
  ASSERT_EQ(rgba.size(), static_cast<size_t>(kW * kH * 4));
  const Pixel middle = At(rgba, kW, kW / 2, kH / 2);
  EXPECT_EQ(middle.a, 255);
  EXPECT_GT(middle.r, 80) << "the box's face, lit by the list's light";
  EXPECT_GT(middle.r, middle.g + 40);
  EXPECT_GT(middle.r, middle.b + 40);
  for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}})
    EXPECT_EQ(At(rgba, kW, x, y).a, 0) << "corner " << x << "," << y << " is not see-through";
  // The pane: half covered where it is over nothing, and its own colour, not darkened.
  bool pane = false;
  for (int y = 0; y < kH && !pane; ++y)
    for (int x = kW / 2; x < kW && !pane; ++x) {
      const Pixel p = At(rgba, kW, x, y);
      pane = p.a > 100 && p.a < 160 && p.b > p.r + 40;
    }
  EXPECT_TRUE(pane) << "no half-covered blue pane";

  // The window's next frame is drawn as if no picture had been made.
  RenderList scene;
  scene.camera.position = {0, 0, -5};
  scene.Add(box, red, Mat4::TRS({0, 0, 0}, Quat::Identity(), Vec3::One() * 2));
  const Image shot = Shoot(scene);
  ASSERT_EQ(shot.width, kWidth);
  const Vec3 sky = shot.At(2, 2);
  EXPECT_GT(sky.z, sky.x) << "the sky is drawn behind the window's frame again";
  const Vec3 centre = shot.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.x, centre.y + 0.2f);
}

// Each output pixel is the coverage-weighted colour of its samples.
TEST(PictureDownsample, EdgesKeepTheirColourAndAverageTheirCoverage) {
  // Two by one output from four by two samples: the left pixel is half red samples,
  // half clear; the right is all opaque, two white and two black.
  const std::vector<uint8_t> samples = {
      255, 0, 0, 255,  0, 0, 0, 0,  255, 255, 255, 255,  0, 0, 0, 255,
      255, 0, 0, 255,  0, 0, 0, 0,  255, 255, 255, 255,  0, 0, 0, 255,
  };
  const std::vector<uint8_t> out = PictureRenderer::Downsample(samples, 2, 1, 2);
  ASSERT_EQ(out.size(), 8u);
  EXPECT_EQ((std::vector<int>(out.begin(), out.begin() + 4)), (std::vector<int>{255, 0, 0, 128}));
  EXPECT_EQ((std::vector<int>(out.begin() + 4, out.end())), (std::vector<int>{128, 128, 128, 255}));
  EXPECT_TRUE(PictureRenderer::Downsample(samples, 3, 1, 2).empty()) << "a size that does not match";
}

}  // namespace
}  // namespace kl::test

/*
 * Checks the scenery merge, and the models and palette that scenery is made of. The batch tests
 * add shared models under a transform, merge with a chunk size of 48 and judge the result by the
 * returned chunks: their vertex total, radius, number and shadow flag. The model and palette tests
 * call the builders directly, without a batch. Each test makes its own data, so they can run in
 * any order.
 */
#include "content/kit/SceneryBatch.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/kit/Models.h"

namespace kl::content::kit {
namespace {

TEST(SceneryBatch, ManyPropsMergeIntoFewChunksKeepingEveryVertex) {
  auto tree = std::make_shared<const Model>(Models::Tree(0));
  auto lamp = std::make_shared<const Model>(Models::LampPost());
  SceneryBatch batch;
  for (int i = 0; i < 200; ++i) {
    // The grid is 20 columns by 10 rows at a spacing of 9: i = 199 lands at x = 19 * 9 = 171, z =
    // 9 * 9 = 81.
    const Vec3 at{static_cast<float>(i % 20) * 9, 0, static_cast<float>(i / 20) * 9};
    batch.Add(tree, Mat4::TRS(at, Quat::Identity(), Vec3::One()));
    batch.Add(lamp, Mat4::TRS(at + Vec3{3, 0, 0}, Quat::Euler({0, 90, 0}), Vec3::One()));
  }
  std::vector<SceneryChunk> chunks = batch.Merge(48);
  size_t vertices = 0;
  for (const SceneryChunk& c : chunks) {
    vertices += c.mesh.vertices.size();
    // Vertices stay near their chunk's origin, so a far chunk is culled whole.
    EXPECT_LT(c.mesh.BoundingRadius(), 48.0f);
  }
  // Equality fails both when a prop is dropped and when vertices are welded or duplicated while
  // merging.
  EXPECT_EQ(vertices, 200 * (tree->VertexCount() + lamp->VertexCount()));
  // 180 m by 81 m in 48 m chunks, the palette and the lamps' glow apart: a handful of meshes for 400 props.
  EXPECT_LE(chunks.size(), 24u);
}

TEST(SceneryBatch, LargeModelsAreSplitAcrossChunks) {
  Model ground;
  ground.Flat({-100, -100}, {100, -100}, {100, 100}, {-100, 100}, 0, Paint::Grass);
  for (int i = 0; i < 40; ++i) {
    const float x = -100 + static_cast<float>(i) * 5;
    ground.Flat({x, -100}, {x + 5, -100}, {x + 5, 100}, {x, 100}, 0.01f, Paint::Asphalt);
  }
  SceneryBatch batch;
  // Only one model is added, so a split by props alone could not give more than four chunks. The
  // false must reach every chunk's castsShadow.
  batch.Add(std::make_shared<const Model>(ground), Mat4::Identity(), false);
  std::vector<SceneryChunk> chunks = batch.Merge(48);
  EXPECT_GT(chunks.size(), 4u);
  for (const SceneryChunk& c : chunks) EXPECT_FALSE(c.castsShadow);
}

TEST(Models, EveryKindIsBuiltAndStandsOnTheGround) {
  for (const char* kind : {"house", "terrace", "shop", "office", "tower", "warehouse", "factory", "fire station",
                           "burnt house"}) {
    Model m = Models::Building(kind, 1);
    ASSERT_FALSE(m.Empty()) << kind;
    // Starting far above any model makes a palette part without vertices fail the check below.
    float low = 1e9f;
    for (const Vertex& v : m.Part(KitMaterial::Palette).vertices) low = std::min(low, v.position.y);
    EXPECT_NEAR(low, 0, 1e-3f) << kind;
  }
  EXPECT_FALSE(Models::Arch(12).Part(KitMaterial::Glow).Empty());
  EXPECT_FALSE(Models::River(50, 16).Part(KitMaterial::Water).Empty());
  EXPECT_FALSE(Models::Pool(6).Part(KitMaterial::Pool).Empty());
  EXPECT_FALSE(Models::ParkingMarker({8, 4, 8}).Part(KitMaterial::Marker).Empty());
}

TEST(Palette, EachPaintSamplesTheMiddleOfItsOwnCell) {
  const std::vector<uint8_t> texels = Palette::Texels();
  for (int i = 0; i < static_cast<int>(Paint::Count); ++i) {
    const auto paint = static_cast<Paint>(i);
    const Vec2 uv = Palette::Uv(paint);
    const int x = static_cast<int>(uv.x * Palette::kSize), y = static_cast<int>(uv.y * Palette::kSize);
    // Texels are stored row by row, four bytes each; the 0.01 tolerance leaves room for rounding a
    // colour to 8 bits.
    const uint8_t* p = &texels[static_cast<size_t>((y * Palette::kSize + x) * 4)];
    EXPECT_NEAR(p[0] / 255.0f, Palette::ColorOf(paint).r, 0.01f) << i;
    EXPECT_NEAR(p[2] / 255.0f, Palette::ColorOf(paint).b, 0.01f) << i;
  }
}

}  // namespace
}  // namespace kl::content::kit

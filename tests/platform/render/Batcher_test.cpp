#include "platform/render/Batcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/GpuResources.h"
#include "platform/render/Shapes.h"
#include "tests/platform/render/GlFixture.h"

namespace kl::test {
namespace {

// Culling and run order over real meshes on the GPU (their bounds come from there).
class BatcherTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gpu_ = std::make_unique<GpuResources>();
    box_ = gpu_->CreateMesh(Shapes::Box());
    sphere_ = gpu_->CreateMesh(Shapes::Sphere());
    red_ = gpu_->CreateMaterial({.color = {1, 0, 0, 1}, .texture = {}});
    glass_ = gpu_->CreateMaterial({.color = {0.5f, 0.8f, 1, 0.4f}, .texture = {}});
    list_.camera.position = {0, 1, 0};
    list_.camera.rotation = Quat::Identity();  // looking along +z
  }
  void TearDown() override {
    gpu_.reset();
    GlFixture::TearDown();
  }

  void Add(MeshId mesh, MaterialId material, float z, bool castsShadow = true) {
    list_.items.push_back({mesh, material, Mat4::TRS({0, 1, z}, {}, Vec3::One()), castsShadow});
  }
  void Build(float drawDistance = 100, float shadowDistance = 40) {
    Mat4 viewProj = list_.camera.Projection(16.0f / 9.0f) * list_.camera.View();
    Mat4 light = Mat4::Ortho(-300, 300, -300, 300, -300, 300) *
                 Mat4::LookAt({0, 0, 0}, {0, -1, 0}, Vec3::Forward());
    batcher_.Build(list_, *gpu_, viewProj, &light, drawDistance, shadowDistance);
  }
  // The z of each instance of a run, in the order the run draws them.
  std::vector<float> Depths(const Batch& run) const {
    std::vector<float> out;
    auto instances = batcher_.Instances();
    for (int i = 0; i < run.count; ++i)
      out.push_back(instances[static_cast<size_t>((run.first + i) * Batcher::kInstanceFloats + 14)]);
    return out;
  }

  std::unique_ptr<GpuResources> gpu_;
  MeshId box_, sphere_;
  MaterialId red_, glass_;
  RenderList list_;
  Batcher batcher_;
};

// One run per mesh and material; opaque runs go near to far so the depth test spares
// what is behind, see-through ones last and far to near so they blend over it.
TEST_F(BatcherTest, RunsAreOpaqueNearToFarThenTransparentFarToNear) {
  Add(box_, red_, 30);
  Add(box_, glass_, 10);
  Add(sphere_, red_, 20);
  Add(box_, red_, 10);
  Add(box_, glass_, 30);
  Add(box_, red_, 50);
  Build();
  ASSERT_EQ(batcher_.Opaque().size(), 2u);
  ASSERT_EQ(batcher_.Transparent().size(), 1u);
  const Batch& boxes = batcher_.Opaque()[0];
  EXPECT_EQ(boxes.mesh, box_.value);
  EXPECT_EQ(boxes.material, red_.value);
  EXPECT_EQ(Depths(boxes), (std::vector<float>{10, 30, 50}));
  EXPECT_EQ(batcher_.Opaque()[1].mesh, sphere_.value);
  EXPECT_EQ(Depths(batcher_.Transparent()[0]), (std::vector<float>{30, 10}));
  EXPECT_EQ(batcher_.ItemsDrawn(), 6);
}

// What is behind the camera, past the draw distance or without a live mesh and material
// is not drawn; casters are what casts a shadow within the shadow distance, drawn with
// no material, so one run per mesh.
TEST_F(BatcherTest, CullsByViewDistanceAndHandlesAndPicksShadowCasters) {
  MeshId gone = gpu_->CreateMesh(Shapes::Box());
  gpu_->DestroyMesh(gone);
  Add(box_, red_, 10);
  Add(box_, glass_, 20);
  Add(box_, red_, 60);                   // drawn, too far for a shadow
  Add(box_, red_, 20, false);            // a floor: drawn, no shadow
  Add(box_, red_, -10);                  // behind: casts a shadow into view, not drawn
  Add(box_, red_, 150);                  // past the draw distance
  Add(gone, red_, 10);
  Add(box_, MaterialId{99}, 10);
  Add(MeshId{}, red_, 10);
  Build(100, 40);
  EXPECT_EQ(batcher_.ItemsDrawn(), 4);
  EXPECT_EQ(batcher_.ShadowCasters(), 3);
  ASSERT_EQ(batcher_.Shadow().size(), 1u);
  EXPECT_EQ(batcher_.Shadow()[0].material, 0u);
  EXPECT_EQ(batcher_.Shadow()[0].count, 3);
}

}  // namespace
}  // namespace kl::test

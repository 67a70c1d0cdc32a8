#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ChunkedScenery.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshUploader.h"
#include "platform/render/PartsMesh.h"

namespace kl {
namespace {

// Counts what it is asked for; each slot's material is 100 + the slot.
struct CountingUploader : MeshUploader {
  explicit CountingUploader(uint64_t g) : gen(g) {}
  MeshId Upload(const MeshData&) override { return MeshId{++uploads}; }
  MaterialId material(uint8_t slot) const override { return MaterialId{100u + slot}; }
  uint64_t generation() const override { return gen; }
  void Destroy(MeshId mesh) override { released.push_back(mesh.value); }
  uint32_t uploads = 0;
  uint64_t gen;
  std::vector<uint32_t> released;
};

MeshData Triangle() {
  MeshData m;
  m.vertices.resize(3);
  m.indices = {0, 1, 2};
  return m;
}

class SceneMeshes : public ::testing::Test {
 protected:
  ~SceneMeshes() override { MeshUploader::Install(nullptr); }
  std::vector<MeshRenderer*> Renderers(GameObject* o) { return o->GetComponents<MeshRenderer>(); }
  Engine engine;
};

// Empty parts get no renderer; a part is uploaded once per renderer generation, with its
// slot's material, and released only to the generation that made it.
TEST_F(SceneMeshes, APartsMeshUploadsEachPartOncePerRendererAndReleasesItToThatOne) {
  auto model = std::make_shared<std::vector<MeshData>>(std::vector<MeshData>{Triangle(), MeshData{}, Triangle()});
  GameObject* o = GameObject::Create("Marker");
  o->SetActive(false);
  PartsMesh::Add(o, model, {{0, &(*model)[0], true}, {1, &(*model)[1], true}, {4, &(*model)[2], false}});
  ASSERT_EQ(Renderers(o).size(), 2u);
  EXPECT_FALSE(Renderers(o)[1]->castsShadow);

  o->SetActive(true);  // headless: nothing installed, nothing uploaded
  EXPECT_FALSE(Renderers(o)[0]->mesh.Valid());
  o->SetActive(false);

  CountingUploader first(1);
  MeshUploader::Install(&first);
  o->SetActive(true);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(first.uploads, 2u);
  EXPECT_EQ(Renderers(o)[0]->material.value, 100u);
  EXPECT_EQ(Renderers(o)[1]->material.value, 104u);

  CountingUploader second(2);  // a new window: everything again
  MeshUploader::Install(&second);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(second.uploads, 2u);
  Destroy(o);
  engine.Tick(0.02);
  EXPECT_EQ(second.released.size(), 2u);
  EXPECT_TRUE(first.released.empty());
}

// The merge runs only with an uploader, once; its chunks become children with their
// slot's material, but for the hidden slots.
TEST_F(SceneMeshes, ChunkedSceneryMergesOnceAndLeavesOutHiddenSlots) {
  int merges = 0;
  auto* scenery = GameObject::Create("Level")->AddComponent<ChunkedScenery>();
  scenery->merge = [&merges] {
    ++merges;
    std::vector<ChunkedScenery::Chunk> chunks(3);
    for (uint8_t i = 0; i < 3; ++i) {
      chunks[i].slot = i;
      chunks[i].origin = {128.0f * i, 0, 0};
      chunks[i].mesh = Triangle();
    }
    return chunks;
  };
  scenery->hiddenSlots = {1};
  engine.Tick(0.02);
  EXPECT_EQ(merges, 0) << "headless: nothing merged";

  CountingUploader gpu(7);
  MeshUploader::Install(&gpu);
  scenery->gameObject()->SetActive(false);
  scenery->gameObject()->SetActive(true);
  engine.Tick(0.02);
  scenery->gameObject()->SetActive(false);
  scenery->gameObject()->SetActive(true);
  engine.Tick(0.02);
  EXPECT_EQ(merges, 1);
  EXPECT_EQ(scenery->chunkCount(), 2u);
  ASSERT_EQ(scenery->gameObject()->childCount(), 2u);
  GameObject* second = scenery->gameObject()->GetChild(1);
  EXPECT_EQ(second->transform().position().x, 256.0f);
  EXPECT_EQ(second->GetComponent<MeshRenderer>()->material.value, 102u);
}

}  // namespace
}  // namespace kl

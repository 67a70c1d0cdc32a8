#include "content/kit/LevelScenery.h"

#include <string>

#include "content/kit/KitGpu.h"
#include "game/keys/PrefKeys.h"
#include "game/progress/environment/SetTextures.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace kl::content::kit {

bool IsNight(std::string_view mode, std::string_view look) {
  return mode == "Night" || (SetTextures::IndexOf(mode) < 0 && look == "Night");
}

void LevelScenery::OnEnable() {
  KitGpu* gpu = KitGpu::Current();
  if (!gpu || merging_.valid() || generation_ == gpu->generation()) return;
  // The batch is complete once the level is built and does not change after.
  merging_ = std::async(std::launch::async, [this] { return batch.Merge(kChunkSize); });
}

// Switched off again before its first frame, the level keeps its merge waiting until it
// is switched on and runs a frame; torn down, it drops it (OnDestroy).
void LevelScenery::Update() {
  if (merging_.valid()) Finish();
}

void LevelScenery::Finish() {
  std::vector<SceneryChunk> chunks = merging_.get();
  KitGpu* gpu = KitGpu::Current();
  if (!gpu || generation_ == gpu->generation()) return;
  generation_ = gpu->generation();
  // The mode is chosen before the level loads and stays for the scene (see SetTextures).
  const std::string mode = PlayerPrefs::GetString(keys::Mode);
  const bool night = IsNight(mode, look);
  int n = 0;
  for (SceneryChunk& chunk : chunks) {
    if (chunk.material == KitMaterial::Pool && !night) continue;
    GameObject* o = GameObject::Create("Chunk " + std::to_string(++n), gameObject());
    o->transform().setPosition(chunk.origin);
    auto* r = o->AddComponent<MeshRenderer>();
    r->shape = MeshShape::Custom;
    r->mesh = gpu->Upload(chunk.mesh);
    r->material = gpu->material(chunk.material);
    r->castsShadow = chunk.castsShadow && chunk.material == KitMaterial::Palette;
    uploaded_.push_back(r->mesh);
  }
}

void LevelScenery::OnDestroy() {
  if (merging_.valid()) merging_.wait();  // the worker reads the batch
  for (MeshId id : uploaded_) KitGpu::Release(id, generation_);
  uploaded_.clear();
}

}  // namespace kl::content::kit

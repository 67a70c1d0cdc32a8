/*
 * Merges scenery on a worker thread and turns the result into child objects on the next Update.
 * The future carries the chunks across, and generation_ records which uploader they were made for,
 * so enabling again under the same one does nothing.
 */
#include "platform/render/ChunkedScenery.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshUploader.h"

namespace kl {

void ChunkedScenery::OnEnable() {
  MeshUploader* gpu = MeshUploader::Current();
  if (!gpu || !merge || merging_.valid() || generation_ == gpu->generation()) return;
  merging_ = std::async(std::launch::async, merge);
}

void ChunkedScenery::Update() {
  if (merging_.valid()) Finish();
}

void ChunkedScenery::Finish() {
  // get() blocks until the worker is done and leaves the future invalid, so Update calls this once
  // per merge.
  std::vector<Chunk> chunks = merging_.get();
  MeshUploader* gpu = MeshUploader::Current();
  // Checked again because the uploader may have changed during the merge.
  if (!gpu || generation_ == gpu->generation()) return;
  generation_ = gpu->generation();
  int n = 0;
  for (Chunk& chunk : chunks) {
    if (std::find(hiddenSlots.begin(), hiddenSlots.end(), chunk.slot) != hiddenSlots.end()) continue;
    GameObject* o = GameObject::Create("Chunk " + std::to_string(++n), gameObject());
    o->transform().setPosition(chunk.origin);
    auto* r = o->AddComponent<MeshRenderer>();
    r->shape = MeshShape::Custom;
    r->mesh = gpu->Upload(chunk.mesh);
    r->material = gpu->material(chunk.slot);
    r->castsShadow = chunk.castsShadow;
    uploaded_.push_back(r->mesh);
  }
}

void ChunkedScenery::OnDestroy() {
  if (merging_.valid()) merging_.wait();  // the worker may read what `merge` holds
  for (MeshId id : uploaded_) MeshUploader::Release(id, generation_);
  uploaded_.clear();
}

}  // namespace kl

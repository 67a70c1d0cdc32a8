/*
 * Add creates one custom-shaped renderer per non-empty part, and OnEnable later fills in their
 * meshes and materials, once for each uploader generation.
 */
#include "platform/render/PartsMesh.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshUploader.h"

namespace kl {

PartsMesh* PartsMesh::Add(GameObject* o, std::shared_ptr<const void> model, const std::vector<Part>& parts) {
  auto* mesh = o->AddComponent<PartsMesh>();
  mesh->model_ = std::move(model);
  for (const Part& part : parts) {
    if (!part.mesh || part.mesh->Empty()) continue;
    auto* r = o->AddComponent<MeshRenderer>();
    r->shape = MeshShape::Custom;
    r->castsShadow = part.castsShadow;
    mesh->parts_.emplace_back(part, r);
  }
  return mesh;
}

void PartsMesh::OnEnable() {
  MeshUploader* gpu = MeshUploader::Current();
  // Switching the object off and on again must not upload the same meshes twice.
  if (!gpu || generation_ == gpu->generation()) return;
  generation_ = gpu->generation();
  // These ids belong to an earlier generation, which Release would refuse, so they are simply
  // forgotten.
  uploaded_.clear();
  for (auto& [part, ref] : parts_) {
    MeshRenderer* r = ref.get();
    if (!r) continue;
    r->mesh = gpu->Upload(*part.mesh);
    r->material = gpu->material(part.slot);
    uploaded_.push_back(r->mesh);
  }
}

void PartsMesh::OnDestroy() {
  for (MeshId id : uploaded_) MeshUploader::Release(id, generation_);
  uploaded_.clear();
}

}  // namespace kl

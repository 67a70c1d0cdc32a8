/*
 * Gives a model one renderer per non-empty part when the object is built, and fills in their
 * meshes and materials at the first OnEnable that finds a renderer attached. OnDestroy releases
 * those meshes under the generation they were uploaded with.
 */
#include "content/kit/KitMesh.h"

#include "content/kit/KitGpu.h"
#include "platform/engine/GameObject.h"

namespace kl::content::kit {

KitMesh* KitMesh::Add(GameObject* o, std::shared_ptr<const Model> model, bool castsShadow) {
  auto* mesh = o->AddComponent<KitMesh>();
  mesh->model = std::move(model);
  if (!mesh->model) return mesh;
  for (size_t m = 0; m < kKitMaterials; ++m) {
    if (mesh->model->parts[m].Empty()) continue;
    auto* r = o->AddComponent<MeshRenderer>();
    r->shape = MeshShape::Custom;
    const auto material = static_cast<KitMaterial>(m);
    r->castsShadow = castsShadow && (material == KitMaterial::Palette);
    mesh->renderers_.emplace_back(material, r);
  }
  return mesh;
}

void KitMesh::OnEnable() {
  KitGpu* gpu = KitGpu::Current();
  // An equal generation means the meshes are already on this renderer, so switching off and on
  // again uploads nothing.
  if (!gpu || !model || generation_ == gpu->generation()) return;
  generation_ = gpu->generation();
  uploaded_.clear();
  for (auto& [material, ref] : renderers_) {
    MeshRenderer* r = ref.get();
    if (!r) continue;
    r->mesh = gpu->Upload(model->Part(material));
    r->material = gpu->material(material);
    uploaded_.push_back(r->mesh);
  }
}

void KitMesh::OnDestroy() {
  for (MeshId id : uploaded_) KitGpu::Release(id, generation_);
  uploaded_.clear();
}

}  // namespace kl::content::kit

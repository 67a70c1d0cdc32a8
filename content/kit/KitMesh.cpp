/*
 * Lists a part for each kit material, numbered by its enum value; the parts point into the model,
 * so the shared pointer is handed over with them.
 */
#include "content/kit/KitMesh.h"

#include <vector>

namespace kl::content::kit {

PartsMesh* KitMesh::Add(GameObject* o, std::shared_ptr<const Model> model, bool castsShadow) {
  std::vector<PartsMesh::Part> parts;
  if (model)
    for (size_t m = 0; m < kKitMaterials; ++m) {
      const auto material = static_cast<KitMaterial>(m);
      parts.push_back({static_cast<uint8_t>(m), &model->Part(material), castsShadow && material == KitMaterial::Palette});
    }
  return PartsMesh::Add(o, std::move(model), parts);
}

}  // namespace kl::content::kit

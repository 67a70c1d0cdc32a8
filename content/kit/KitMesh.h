#pragma once
// Shows a kit model on its object: one MeshRenderer per material part, added when the
// object is built and given its uploaded mesh when it is first switched on with a
// renderer attached. For objects that move or vanish (goal markers, flames); still
// scenery goes through SceneryBatch instead.
#include <memory>
#include <vector>

#include "content/kit/Model.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace kl::content::kit {

class KitMesh : public Component {
 public:
  // Adds the component and its renderers to `o`.
  static KitMesh* Add(GameObject* o, std::shared_ptr<const Model> model, bool castsShadow = true);

  void OnEnable() override;
  void OnDestroy() override;

  std::shared_ptr<const Model> model;

 private:
  std::vector<std::pair<KitMaterial, Ref<MeshRenderer>>> renderers_;
  std::vector<MeshId> uploaded_;
  uint64_t generation_ = 0;
};

}  // namespace kl::content::kit

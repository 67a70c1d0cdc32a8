#pragma once
// Shows a model made of parts, one mesh per material slot, on its object: one
// MeshRenderer per part, added when the object is built and given its uploaded mesh
// when it is first switched on with an uploader installed (again after a new renderer).
// For objects that move or vanish; still scenery goes through ChunkedScenery instead.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"

namespace kl {

class PartsMesh : public Component {
 public:
  struct Part {
    uint8_t slot = 0;
    const MeshData* mesh = nullptr;  // kept alive by `model`
    bool castsShadow = true;
  };
  // Adds the component and one renderer for each part to `o`. `model` owns the meshes.
  static PartsMesh* Add(GameObject* o, std::shared_ptr<const void> model, const std::vector<Part>& parts);

  void OnEnable() override;
  void OnDestroy() override;

  size_t partCount() const { return parts_.size(); }

 private:
  std::shared_ptr<const void> model_;
  std::vector<std::pair<Part, Ref<MeshRenderer>>> parts_;
  std::vector<MeshId> uploaded_;
  uint64_t generation_ = 0;
};

}  // namespace kl

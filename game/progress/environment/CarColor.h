#pragma once
// Paints its object's renderer in a fixed colour every frame. The colour goes on the
// renderer's own copy, so other objects of the same material keep theirs.
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Color.h"

namespace kl {

class CarColor : public Component {
 public:
  void Awake() override;
  void Update() override;

  Color carColor;

 private:
  Ref<MeshRenderer> carRenderer;
};

}  // namespace kl

#pragma once
// Deactivates its object `time` seconds after it first starts (once only).
#include "platform/engine/Component.h"

namespace kl {

class SelfHide : public Component {
 public:
  SelfHide();
  void Start() override;
  // Target of the delayed call "HideFunction".
  void HideFunction();

  float time = 0;
};

}  // namespace kl

#pragma once
// Removes its object `time` seconds after it first starts.
#include "platform/engine/Component.h"

namespace kl {

class SelfDestroy : public Component {
 public:
  SelfDestroy();
  void Start() override;
  // Target of the delayed call "DestroyFunction".
  void DestroyFunction();

  float time = 0;
};

}  // namespace kl

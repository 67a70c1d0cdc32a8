#pragma once
// Flashing lamps (a siren's): the two halves take turns, each on for half a period.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class LampFlasher : public Component {
 public:
  Ref<GameObject> first;
  Ref<GameObject> second;
  float period = 0.5f;  // seconds for one full cycle

  void Update() override;

 private:
  float clock_ = 0;
};

}  // namespace kl

#pragma once
// A barrier that opens while the vehicle's body is in its zone and closes behind it.
#include "game/level/objectives/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class Barrier : public Component {
 public:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Ref<Animation> animation;
};

}  // namespace kl

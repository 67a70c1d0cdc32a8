#pragma once
// A slow-motion trigger: the vehicle driving in starts a slow motion, every time.
#include "game/level/objectives/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class ShowMotion : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

  Ref<TimeManager> timeManager;
};

}  // namespace kl

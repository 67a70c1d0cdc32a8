#pragma once
// Sends out sparks and dust where the vehicle hits something hard enough to feel (more
// the harder the hit); a touch of "Ground" ends the level, so it shows nothing.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/particles/ParticleEmitter.h"

namespace kl {

class ImpactEffects : public Component {
 public:
  static constexpr float kLeastSpeed = 2;  // m/s of closing speed that shows anything

  Ref<ParticleEmitter> sparks, dust;

  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace kl

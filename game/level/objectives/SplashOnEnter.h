#pragma once
// On a trigger volume (the river): bursts its emitter where whatever falls in meets the
// water, at the world height `surface`.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/particles/ParticleEmitter.h"

namespace kl {

class SplashOnEnter : public Component {
 public:
  static constexpr int kDrops = 60;

  Ref<ParticleEmitter> splash;
  float surface = 0;  // world height of the water

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace kl

#pragma once
// Lets it snow in "Snow": when it starts, switches its emitter on if the stored "Mode"
// is "Snow" and off for any other. The emitter draws only, so headless this changes
// nothing a run shows.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/particles/ParticleEmitter.h"

namespace kl {

class Snowfall : public Component {
 public:
  void Start() override;

  Ref<ParticleEmitter> snow;
};

}  // namespace kl

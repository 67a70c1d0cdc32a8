#pragma once
// The player's headlights: two spot lights at the front of the vehicle driven, aimed
// along the road ahead and a little down; off while no vehicle is driven. The renderer
// lights with them at night only.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/LightSource.h"

namespace kl {

class GameManager;

class Headlights : public Component {
 public:
  static constexpr float kAhead = 2.0f;   // metres ahead of the car's middle
  static constexpr float kSpread = 0.7f;  // either side
  static constexpr float kHeight = 0.9f;  // over the car's middle
  static constexpr float kDip = 0.06f;    // the beams' slope down

  Ref<GameManager> manager;
  Ref<LightSource> left, right;

  void LateUpdate() override;
};

}  // namespace kl

#pragma once
// On a vehicle: a collision shakes the level's camera, the harder the faster the two
// met along the contact's normal. A touch below `softSpeed` is not felt; from
// `hardSpeed` on the shake is full. Once the level has ended, nothing shakes.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class CameraShake;
class GameManager;

class HitShake : public Component {
 public:
  Ref<CameraShake> cameraShake;
  Ref<GameManager> gameManager;  // may be unset: then every hit counts
  float softSpeed = 3;   // m/s of closing speed
  float hardSpeed = 14;  // m/s

  void OnCollisionEnter(const Collision& collision) override;

  // 0 up to `soft`, rising to 1 at `hard`.
  static float StrengthFor(float closingSpeed, float soft, float hard);
};

}  // namespace kl

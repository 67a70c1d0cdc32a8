#include "game/level/cameras/HitShake.h"

#include <algorithm>
#include <cmath>

#include "game/level/GameManager.h"
#include "game/level/cameras/CameraShake.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace kl {

float HitShake::StrengthFor(float closingSpeed, float soft, float hard) {
  if (closingSpeed <= soft) return 0;
  if (hard <= soft) return 1;
  return std::min(1.0f, (closingSpeed - soft) / (hard - soft));
}

void HitShake::OnCollisionEnter(const Collision& collision) {
  // A forklift's fork meeting its load is work, not a crash.
  if (collision.thisCollider && collision.thisCollider->movesOnBody()) return;
  if (GameManager* m = gameManager.get(); m && (m->LevelComplete || m->GameOver)) return;
  CameraShake* shake = cameraShake.get();
  if (!shake) return;
  // Only the speed along the normal: a glancing scrape is felt far less than a head-on hit.
  const float closing = std::abs(Dot(collision.relativeVelocity, collision.normal));
  shake->Shake(StrengthFor(closing, softSpeed, hardSpeed));
}

}  // namespace kl

/*
 * Finds the Animation on its own object at Start and plays clips by exact name, so a missing clip
 * leaves the pose alone and logs a warning.
 */
#include "game/level/objectives/Barrier.h"

#include "platform/physics/Collider.h"

namespace kl {

void Barrier::Start() { animation = GetComponent<Animation>(); }

void Barrier::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Body Collider")) return;
  if (Animation* a = animation.get()) a->Play("Barrier Open");
}

void Barrier::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Body Collider")) return;
  if (Animation* a = animation.get()) a->Play("Barrier Close");
}

}  // namespace kl

/*
 * Destroys its own object, not the one that entered the trigger.
 */
#include "game/level/objectives/DestroyObject.h"

#include "platform/physics/Collider.h"

namespace kl {

void DestroyObject::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(tagName)) Destroy(gameObject());
}

}  // namespace kl

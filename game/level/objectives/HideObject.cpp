/*
 * Switches off its own object, not the one that entered.
 */
#include "game/level/objectives/HideObject.h"

#include "platform/physics/Collider.h"

namespace kl {

void HideObject::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(tagName)) gameObject()->SetActive(false);
}

}  // namespace kl

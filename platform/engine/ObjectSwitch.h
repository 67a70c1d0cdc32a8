#pragma once
// Switching designer-referenced objects that may be unset or already gone.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

inline void SetObjectActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace kl

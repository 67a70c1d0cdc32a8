#pragma once
// Opening a panel held as a scene object: its Dialogue, looked up at the moment of use.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

// False (nothing shown) when the object is unset or carries no Dialogue.
bool ShowPanel(const Ref<GameObject>& panel);

}  // namespace kl

#include "game/frontend/toggles/SelfHide.h"

#include "platform/engine/GameObject.h"

namespace kl {

SelfHide::SelfHide() { Expose("HideFunction", [this] { HideFunction(); }); }

void SelfHide::Start() { Invoke("HideFunction", time); }

void SelfHide::HideFunction() { gameObject()->SetActive(false); }

}  // namespace kl

/*
 * Checks for Escape each frame and, only when onBack is set, consumes the press before running it.
 */
#include "game/frontend/widgets/BackKey.h"

#include "platform/input/Input.h"
#include "platform/input/InputState.h"

namespace kl {

void BackKey::Update() {
  if (!onBack || !Input::GetKeyDown("escape")) return;
  InputState::Main().UseKeyDown("escape");
  onBack();
}

}  // namespace kl

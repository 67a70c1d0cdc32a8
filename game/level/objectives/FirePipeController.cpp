/*
 * Shifts the point by axis times speed times frame time: a full axis at speed 2 moves it 1 unit in
 * half a second.
 */
#include "game/level/objectives/FirePipeController.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace kl {

void FirePipeController::Update() {
  GameObject* point = exvatorMidPoint.get();
  if (!point) return;
  float step = Time::deltaTime() * midPointSpeed;
  point->transform().Translate({Input::GetAxis("Horizontal") * step, Input::GetAxis("Vertical") * step, 0},
                               Space::Self);
}

}  // namespace kl

/*
 * Swaps marker and bar on entry and back on exit, and hands the ProgressBar the Task found on this
 * object.
 */
#include "game/level/objectives/Parking.h"

#include "platform/engine/ObjectSwitch.h"
#include "game/level/ProgressBar.h"
#include "game/level/Task.h"
#include "platform/physics/Collider.h"

namespace kl {

void Parking::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Car")) return;
  SetObjectActive(parkingPoint, false);
  // Switched on before ShowProgress is called, so the bar's object is already active when the
  // filling starts.
  SetObjectActive(progressBar, true);
  GameObject* bar = progressBar.get();
  if (ProgressBar* progress = bar ? bar->GetComponent<ProgressBar>() : nullptr)
    progress->ShowProgress(GetComponent<Task>());
}

void Parking::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Car")) return;
  SetObjectActive(parkingPoint, true);
  SetObjectActive(progressBar, false);
}

}  // namespace kl

/*
 * Hands play over from the vehicle to the on-foot character when a "Car" collider enters the
 * trigger. One pass halts the vehicle, swaps controls and cameras, gives the figure to the new
 * camera and the minimap, and switches on the next trigger. It ends by switching its own object
 * off.
 */
#include "game/level/objectives/OnCharacterPoint.h"

#include "game/level/GameManager.h"
#include "game/level/cameras/OnFootCamera.h"
#include "platform/character/CharacterController.h"
#include "platform/engine/ObjectSwitch.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/ChaseCamera.h"

namespace kl {

void OnCharacterPoint::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Car")) return;
  GameManager* manager = gameManager.get();
  // A kinematic body no longer answers to forces, so the vehicle stays where it was left.
  if (GameObject* vehicle = manager ? manager->vehicle.get() : nullptr)
    if (auto* body = vehicle->GetComponent<Rigidbody>()) body->setKinematic(true);
  SetObjectActive(fireFighterPlayer, true);
  SetObjectActive(ChaseCam, false);
  SetObjectActive(VehicleControls, false);
  SetObjectActive(playerControls, true);
  if (GameObject* cam = characterCam.get()) {
    if (auto* camera = cam->GetComponent<ChaseCamera>()) camera->target = fireFighterPlayer;
    // The on-foot camera comes on looking toward where to walk next, and the figure
    // walks relative to it.
    if (auto* camera = cam->GetComponent<OnFootCamera>()) {
      camera->target = fireFighterPlayer;
      camera->goal = NextTrigger;
      if (GameObject* figure = fireFighterPlayer.get()) {
        if (auto* walker = figure->GetComponent<CharacterController>()) walker->view = cam;
        if (const GameObject* next = NextTrigger.get()) {
          Vec3 ahead = next->transform().position() - figure->transform().position();
          // Flattened, the turn keeps the figure upright; a next point straight above or below
          // leaves no direction to normalize, so the figure keeps its rotation.
          ahead.y = 0;
          if (Length(ahead) > 1e-3f) figure->transform().setRotation(Quat::LookRotation(Normalize(ahead)));
        }
      }
    }
    // Switched on only after target and goal are set, because the on-foot camera turns toward its
    // goal as it comes on.
    cam->SetActive(true);
  }
  SetObjectActive(NextTrigger, true);
  if (auto* icon = GetComponent<MinimapItem>()) icon->RemoveItem();
  if (Minimap* map = Minimap::Instance()) map->setTarget(fireFighterPlayer.get());
  gameObject()->SetActive(false);
}

}  // namespace kl

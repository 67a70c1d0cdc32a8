/*
 * Switches the character and its controls off before the hose goes on, so the two sets are not
 * active together, and ends by deactivating its own object.
 */
#include "game/level/objectives/ThroughWater.h"

#include "platform/engine/ObjectSwitch.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/Collider.h"

namespace kl {

void ThroughWater::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  SetObjectActive(Player, false);
  SetObjectActive(PlayerControls, false);
  SetObjectActive(characterCam, false);
  SetObjectActive(waterPlayer, true);
  // Moves the map off the character, which was switched off above.
  if (Minimap* map = Minimap::Instance()) map->setTarget(waterPlayer.get());
  SetObjectActive(waterPlayerControls, true);
  SetObjectActive(LevelCompleteTrigger, true);
  if (auto* icon = GetComponent<MinimapItem>()) icon->RemoveItem();
  gameObject()->SetActive(false);
}

}  // namespace kl

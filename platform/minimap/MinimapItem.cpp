/*
 * Puts an item on the shared map when enabled, and takes it off through the map it joined.
 */
#include "platform/minimap/MinimapItem.h"

#include "platform/minimap/Minimap.h"

namespace kl {

void MinimapItem::OnEnable() {
  if (removed_) return;
  if (Minimap* map = Minimap::Instance()) map->Register(this);
}

void MinimapItem::OnDisable() {
  // Unregister clears map_, so a second call does nothing.
  if (Minimap* map = map_.get()) map->Unregister(this);
}

void MinimapItem::RemoveItem() {
  removed_ = true;
  OnDisable();
}

}  // namespace kl

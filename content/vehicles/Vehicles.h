#pragma once
// The drivable vehicles of "Game Play", built from the line-up's records.
#include "content/vehicles/VehicleRecords.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {
class GameManager;
}

namespace kl::content {

// Vehicle number n (1-based) of the line-up, built inactive under parent: its
// physics from the record's tuning with the upgrades of `owned` (the player's copy of
// the record from the save file; null: as the record has it), its model, the level's
// reactions to it, and its specials with their buttons and keys.
GameObject* BuildVehicle(GameObject* parent, int number, const VehicleRecord& record, const VehicleInfo* owned,
                         GameManager* manager);

// The garage's line-up under `garage`: a "Vehicles" panel with one child per record (its
// VehicleData, the drag surface of the 3D view) and the catalogue's saver, and a stage
// where the shown vehicle stands on a turntable circled by the garage camera. Dragging
// on the vehicle turns the view; browsing swaps the model. `objects` gets the children.
GameObject* BuildGarageVehicles(GameObject* garage, std::vector<Ref<GameObject>>& objects);

// The player's records from the save file, by line-up position; empty when there is none.
std::vector<VehicleInfo> OwnedRecords();

}  // namespace kl::content

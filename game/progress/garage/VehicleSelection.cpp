/*
 * Lets the player browse vehicles one at a time, buy a locked one and take an unlocked one on to
 * level selection. The arrow handlers move selectedVehicle, call Select to show that object and
 * point Vehicle at its data, and then call UpdateUI. The order matters, because UpdateUI draws the
 * details and the lock from Vehicle, not from the index. Buying goes through GaragePurchase, and
 * its outcome decides what is redrawn.
 */
#include "game/progress/garage/VehicleSelection.h"

#include "game/progress/garage/GaragePanels.h"
#include "game/progress/garage/GaragePurchase.h"
#include "game/keys/PrefKeys.h"
#include "game/progress/garage/ScreenLists.h"
#include "game/progress/catalogue/VehicleData.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectSwitch.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {
namespace {
// Null stands for both an unset vehicle and one without a record, so callers need a single test.
// The pointer is borrowed from the vehicle.
const VehicleInfo* InfoOf(const Ref<VehicleData>& vehicle) {
  VehicleData* v = vehicle.get();
  return v ? v->info.get() : nullptr;
}
}  // namespace

void VehicleSelection::Start() {
  setLeftRightButtons(selectedVehicle, 0, LastIndex());
  Select(selectedVehicle);
  UpdateUI();
}

void VehicleSelection::Update() {
  // Each key is tested on its own, so left and right in the same frame cancel out, except at index
  // 0, where left does nothing and right still moves on.
  if (Input::GetKeyDown("left")) LeftArrowButtonFunction();
  if (Input::GetKeyDown("right")) RightArrowButtonFunction();
  if (Input::GetKeyDown("return")) Next();
}

void VehicleSelection::LeftArrowButtonFunction() {
  if (selectedVehicle <= 0) return;
  --selectedVehicle;
  Select(selectedVehicle);
  UpdateUI();
}

void VehicleSelection::RightArrowButtonFunction() {
  if (selectedVehicle >= LastIndex()) return;
  ++selectedVehicle;
  Select(selectedVehicle);
  UpdateUI();
}

void VehicleSelection::UpdateUI() {
  setLeftRightButtons(selectedVehicle, 0, LastIndex());
  if (VehicleDetail* detail = vehicleDetail.get()) detail->SetVehicleDetail(Vehicle.get());
  const VehicleInfo* info = InfoOf(Vehicle);
  if (info && info->VehicleLocked) {
    SetObjectActive(Lock, true);
    GameEconomy* economy = gameEconomy.get();
    SetObjectActive(BuyButton, economy && info->Price < economy->Earning);
  } else {
    SetObjectActive(Lock, false);
    SetObjectActive(BuyButton, false);
  }
}

void VehicleSelection::BuyVehicle() {
  const VehicleInfo* info = InfoOf(Vehicle);
  GameEconomy* economy = gameEconomy.get();
  // Repeats the conditions behind the buy button, so a call that arrives while it is hidden, say
  // for a vehicle already unlocked, charges nothing.
  if (!info || !economy || !info->VehicleLocked) return;
  if (!(info->Price < economy->Earning)) return;
  // The economy's copy can be behind the store; unlock only what was paid for.
  switch (GaragePurchase::Unlock(*economy, *Vehicle)) {
    case GaragePurchase::Outcome::Done:
      Log("Purchased");
      SetObjectActive(Lock, false);
      SetObjectActive(BuyButton, false);
      return;
    case GaragePurchase::Outcome::NotSaved:
      ShowDataNotSaved();
      return;
    case GaragePurchase::Outcome::TooLittle:
      return;
  }
}

void VehicleSelection::ShowDataNotSaved() {
  // The vehicle is shown as it was, with the balance it had.
  UpdateUI();
  ShowPanel(DataNotSavedDialogue);
}

void VehicleSelection::Next() {
  const VehicleInfo* info = InfoOf(Vehicle);
  if (!info || info->VehicleLocked) return;
  // Stored counting from 1: the vehicle at index 0 is written as 1.
  PlayerPrefs::SetInt(keys::Vehicle, selectedVehicle + 1);
  gameObject()->SetActive(false);
  SetObjectActive(levelSelection, true);
}

void VehicleSelection::Back() {
  gameObject()->SetActive(false);
  SetObjectActive(mainMenu, true);
}

void VehicleSelection::setObjectActive(const std::vector<Ref<GameObject>>& list, int n) { SetObjectActive(list, n); }

void VehicleSelection::setAllObjectsFalse(const std::vector<Ref<GameObject>>& list) { SetAllObjectsFalse(list); }

void VehicleSelection::setLeftRightButtons(int number, int min, int max) {
  SetNavigationButtons(leftButton, rightButton, number, min, max);
}

void VehicleSelection::Select(int index) {
  setObjectActive(Vehicles, index);
  // The call above only logs a bad index, so the bounds are tested again before indexing. Vehicle
  // then becomes null, and BuyVehicle and Next do nothing.
  GameObject* object = index >= 0 && index <= LastIndex() ? Vehicles[static_cast<size_t>(index)].get() : nullptr;
  Vehicle = object ? object->GetComponent<VehicleData>() : nullptr;
}

}  // namespace kl

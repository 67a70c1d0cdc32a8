#pragma once
// The garage: browse the vehicles one at a time, buy the shown one with cash, and go on
// to level selection with an unlocked vehicle ("Vehicle" = position + 1).
#include <vector>

#include "game/progress/GameEconomy.h"
#include "game/progress/garage/VehicleDetail.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class VehicleData;

class VehicleSelection : public Component {
 public:
  // The first UpdateUI compares prices with the economy's loaded cash and shows the
  // catalogue's loaded records, so this starts after the stores (order 0) in its frame.
  static constexpr int kStartAfterStores = 10;
  int StartOrder() const override { return kStartAfterStores; }

  void Start() override;
  void Update() override;

  void LeftArrowButtonFunction();
  void RightArrowButtonFunction();
  void UpdateUI();
  void BuyVehicle();
  void Next();
  void Back();
  void setObjectActive(const std::vector<Ref<GameObject>>& list, int n);
  void setAllObjectsFalse(const std::vector<Ref<GameObject>>& list);
  void setLeftRightButtons(int number, int min, int max);
  // A purchase the stores refused: the garage is refreshed and the panel telling the
  // player nothing was bought opens (the unlock and upgrade panels use it too).
  void ShowDataNotSaved();

  Ref<GameObject> mainMenu;
  Ref<GameObject> levelSelection;
  Ref<VehicleData> Vehicle;
  std::vector<Ref<GameObject>> Vehicles;
  int selectedVehicle = 0;
  Ref<GameEconomy> gameEconomy;
  Ref<VehicleDetail> vehicleDetail;
  Ref<GameObject> leftButton;
  Ref<GameObject> rightButton;
  Ref<GameObject> Lock;
  Ref<GameObject> BuyButton;
  Ref<GameObject> DataNotSavedDialogue;  // may be unset

 private:
  void Select(int index);
  int LastIndex() const { return static_cast<int>(Vehicles.size()) - 1; }
};

}  // namespace kl

/*
 * Builds the garage screen and wires its parts together. The balances, selection, unlock, upgrade
 * and store components all sit on the one garage object, and buttons call them through captured
 * pointers. Selection and store share a single GameEconomy, and pop-ups are built hidden and then
 * handed to the component that needs them. The order matters in places: a dialogue must exist
 * before a button or a second component can refer to it. The finished screen is left inactive and
 * returned through the menu's panels as well.
 */
#include "content/GaragePanel.h"

#include <string>
#include <vector>

#include "content/FreeCash.h"
#include "content/GarageUi.h"
#include "content/Vehicles.h"
#include "game/progress/GameEconomy.h"
#include "game/progress/catalogue/SaveLoadVehiclesData.h"
#include "game/progress/garage/StoreManager.h"
#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/garage/VehicleDetail.h"
#include "game/progress/garage/VehicleSelection.h"
#include "game/progress/garage/VehicleUnlock.h"
#include "game/progress/garage/VehicleUpgrade.h"
#include "platform/ui/Image.h"

namespace kl::content {
namespace {

// The gold offers: cash paid, as the store's buttons pass it.
constexpr int kGoldOffers[] = {250, 1000, 5000};

// Both tables below pair a caption with a pointer to a member of VehicleDetail, so one loop can
// create each widget and store it in the right field. A new row needs only a new table entry, and
// the rows below it move down.
VehicleDetail* BuildDetail(GameObject* garage) {
  GameObject* panel = Panel(garage, "Vehicle Detail", {{0.78f, 0.46f}, {500, 560}, {}});
  panel->AddComponent<Image>()->setColor({0.12f, 0.12f, 0.15f, 0.9f});
  auto* detail = panel->AddComponent<VehicleDetail>();
  GameObject* picture = Panel(panel, "Picture", {{0.5f, 0.1f}, {220, 80}, {}});
  detail->VehicleDetailImage = picture->AddComponent<Image>();
  struct Row {
    const char* caption;
    Ref<Text> VehicleDetail::*label;
  } rows[] = {{"Layout", &VehicleDetail::Layout}, {"Drive", &VehicleDetail::Drive},
              {"Engine", &VehicleDetail::Engine}, {"Power", &VehicleDetail::Power},
              {"Torque", &VehicleDetail::Torque}, {"Gear", &VehicleDetail::Gear},
              {"Weight", &VehicleDetail::Weight}, {"Turbo", &VehicleDetail::Turbo}};
  // Heights are fractions of the panel. The eight text rows run from 0.22 to 0.605 in steps of
  // 0.055, which leaves y at 0.66. With the small gap added, the five bars run from 0.68 to 0.92,
  // so there is little room for further rows.
  float y = 0.22f;
  for (const Row& row : rows) {
    GameObject* line = Panel(panel, row.caption, {{0.5f, y}, {480, 30}, {}});
    Label(line, "Caption", row.caption, {{0.15f, 0.5f}, {140, 30}, {}})->setFontSize(18);
    // Starts empty; the text is filled in through the field stored below.
    Text* value = Label(line, "Value", "", {{0.65f, 0.5f}, {320, 30}, {}});
    value->setFontSize(18);
    detail->*row.label = value;
    y += 0.055f;
  }
  struct BarRow {
    const char* caption;
    Ref<Bar> VehicleDetail::*bar;
  } bars[] = {{"Speed", &VehicleDetail::SpeedBar}, {"Handling", &VehicleDetail::HandlingBar},
              {"Acceleration", &VehicleDetail::AccelerationBar}, {"Brake", &VehicleDetail::BrakeBar},
              {"Torque Bar", &VehicleDetail::TorqueBar}};
  y += 0.02f;
  for (const BarRow& row : bars) {
    detail->*row.bar = StatBar(panel, row.caption, {{0.5f, y}, {480, 34}, {}});
    y += 0.06f;
  }
  return detail;
}

// Pop-ups of the purchase and the upgrade; the confirm buttons charge and close.
void BuildPurchasePopUps(GameObject* garage, VehicleUnlock* unlock, VehicleUpgrade* upgrade) {
  // The notice only informs and has a single OK button; the confirmation calls back into the
  // component when the player agrees. The components are captured as plain pointers, so they must
  // live as long as the pop-ups, which are children of the same garage object.
  unlock->InsufficentCashDialogue = Notice(garage, "Insufficient Cash", "Not enough cash.")->gameObject();
  unlock->UnlockVehicleConfirmationDialogue =
      Confirmation(garage, "Unlock Confirmation", "Buy this vehicle?", [unlock] { unlock->UnlockVehicleConfirmed(); })
          ->gameObject();

  upgrade->InsufficentGoldDialogue = Notice(garage, "Insufficient Gold", "Not enough gold.")->gameObject();
  upgrade->UpgradekVehicleConfirmationDialogue =
      Confirmation(garage, "Upgrade Confirmation", "Upgrade this vehicle?", [upgrade] { upgrade->UpgradeVehicleConfirmed(); })
          ->gameObject();
  upgrade->UnlockVehicleDialogue =
      Notice(garage, "Unlock Vehicle First", "Buy this vehicle before upgrading it.")->gameObject();
}

// The store's panel is a pop-up without an OK button: it gets one button for each offer and its
// own Close. Choosing an offer does not close it, so several can be bought in a row.
Dialogue* BuildGoldStore(GameObject* garage, StoreManager* store) {
  Dialogue* panel = PopUp(garage, "Gold Store", "100 cash buy 1 gold.");
  float x = 0.2f;
  for (int cash : kGoldOffers) {
    std::string label = std::to_string(cash) + " Cash";
    // The cash amount is captured by value, so each button keeps its own offer. The three buttons
    // stand at x 0.2, 0.5 and 0.8.
    MakeButton(panel->gameObject(), label, label, [store, cash] { store->BuyGold(cash); },
               {{x, 0.6f}, {170, 56}, {}});
    x += 0.3f;
  }
  MakeButton(panel->gameObject(), "Close", "Close", [panel] { panel->HideDialogue(); }, {{0.5f, 0.85f}, {170, 50}, {}});
  return panel;
}

}  // namespace

GameObject* BuildGarage(MenuPanels& panels) {
  GameObject* garage = Panel(panels.canvas, "Vehicle Selection");
  Label(garage, "Title", "Garage", {{0.5f, 0.06f}, {400, 70}, {}});
  // The stores come first and VehicleSelection declares a later start: its first
  // screen needs the loaded balances and the save file's records.
  auto* economy = garage->AddComponent<GameEconomy>();
  Label(garage, "Cash Caption", "Cash", {{0.06f, 0.06f}, {100, 50}, {}});
  // The zeros here and in the gold label are placeholders; the economy holds both labels so it can
  // write the balances into them.
  economy->EarningText = Label(garage, "Cash", "0", {{0.16f, 0.06f}, {140, 50}, {}});
  Label(garage, "Gold Caption", "Gold", {{0.82f, 0.06f}, {100, 50}, {}});
  economy->GoldText = Label(garage, "Gold", "0", {{0.92f, 0.06f}, {140, 50}, {}});
  BuildFreeCashButtons(garage, {{0.13f, 0.16f}, {230, 92}, {}});
  // Filled by the call below and then copied into the selection, so it must be complete before
  // that assignment.
  std::vector<Ref<GameObject>> vehicles;
  BuildGarageVehicles(garage, vehicles);

  auto* selection = garage->AddComponent<VehicleSelection>();
  auto* unlock = garage->AddComponent<VehicleUnlock>();
  auto* upgrade = garage->AddComponent<VehicleUpgrade>();
  auto* store = garage->AddComponent<StoreManager>();
  selection->Vehicles = vehicles;
  selection->gameEconomy = economy;
  store->gameEconomy = economy;
  // The name and price labels are set on this detail right after, because they stand on the garage
  // itself, under the vehicle, and not in the detail panel.
  selection->vehicleDetail = BuildDetail(garage);
  selection->vehicleDetail->VehicleNameText = Label(garage, "Vehicle Name", "", {{0.3f, 0.72f}, {480, 50}, {}});
  selection->vehicleDetail->VehiclePriceText = Label(garage, "Vehicle Price", "", {{0.3f, 0.79f}, {480, 40}, {}});

  // The unlock, upgrade and buy buttons act on the vehicle shown.
  Ref<VehicleSelection> shown = selection;
  // Looks up the vehicle at the moment of the click, not now, when none has been chosen yet. It
  // gives null when the selection no longer exists or has no vehicle.
  auto current = [shown] { return shown ? shown->Vehicle.get() : nullptr; };
  selection->leftButton = MakeButton(garage, "Left", "<", [selection] { selection->LeftArrowButtonFunction(); },
                                     {{0.05f, 0.42f}, {70, 70}, {}})->gameObject();
  selection->rightButton = MakeButton(garage, "Right", ">", [selection] { selection->RightArrowButtonFunction(); },
                                      {{0.55f, 0.42f}, {70, 70}, {}})->gameObject();
  // The selection keeps this button's object, as it does the arrows and the Buy button, so it can
  // reach them when the vehicle shown changes.
  selection->Lock = MakeButton(garage, "Lock", "Unlock", [unlock, current] { unlock->UnlockVehicle(current()); },
                               {{0.3f, 0.42f}, {200, 64}, {}})->gameObject();
  MakeButton(garage, "Back", "Back", [selection] { selection->Back(); }, {{0.08f, 0.92f}, {160, 60}, {}});
  selection->BuyButton =
      MakeButton(garage, "Buy", "Buy", [selection] { selection->BuyVehicle(); }, {{0.28f, 0.92f}, {180, 60}, {}})
          ->gameObject();
  MakeButton(garage, "Upgrade", "Upgrade", [upgrade, current] { upgrade->UpgradeVehicle(current()); },
             {{0.46f, 0.92f}, {180, 60}, {}});
  // Built before the button that opens it, since the button captures the pointer.
  Dialogue* goldStore = BuildGoldStore(garage, store);
  MakeButton(garage, "Open Gold Store", "Gold Store", [goldStore] { goldStore->ShowDialogue(); },
             {{0.64f, 0.92f}, {180, 60}, {}});
  MakeButton(garage, "Select", "Select", [selection] { selection->Next(); }, {{0.88f, 0.92f}, {180, 60}, {}});

  BuildPurchasePopUps(garage, unlock, upgrade);
  // The store reuses the notice made for buying vehicles, so the pop-ups have to be built before
  // this line.
  store->InsufficientCashDialogue = unlock->InsufficentCashDialogue;
  // One notice serves both the vehicle purchase and the gold purchase.
  selection->DataNotSavedDialogue = store->DataNotSavedDialogue =
      Notice(garage, "Data Not Saved", "Data Not Saved: nothing was bought or charged.")->gameObject();

  // Hidden once everything is attached; whoever opens the garage activates it through the panels
  // filled in below.
  garage->SetActive(false);
  panels.garage = garage;
  panels.economy = economy;
  panels.vehicleSelection = selection;
  return garage;
}

}  // namespace kl::content

#include "content/garage/GaragePanel.h"

#include <string>
#include <vector>

#include "content/ads/FreeCash.h"
#include "content/garage/GarageUi.h"
#include "content/vehicles/VehicleRecords.h"
#include "content/vehicles/Vehicles.h"
#include "game/progress/GameEconomy.h"
#include "game/progress/catalogue/SaveLoadVehiclesData.h"
#include "game/progress/garage/GarageCard.h"
#include "game/progress/garage/StoreManager.h"
#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/garage/VehicleDetail.h"
#include "game/progress/garage/VehicleSelection.h"
#include "game/progress/garage/VehicleUnlock.h"
#include "game/progress/garage/VehicleUpgrade.h"
#include "platform/ui/Image.h"

namespace kl::content {
namespace {

namespace style = ui::style;

// The gold offers: cash paid, as the store's buttons pass it. Whole hundreds, so every
// offer turns all of its cash into gold.
constexpr int kGoldOffers[] = {500, 1000, 2500};
constexpr int kUpgradeSteps = 4;  // a vehicle takes at most four upgrades

VehicleDetail* BuildDetail(GameObject* garage) {
  GameObject* panel = Panel(garage, "Vehicle Detail", {{0.78f, 0.46f}, {500, 560}, {}});
  Card(panel);
  auto* detail = panel->AddComponent<VehicleDetail>();
  detail->measured = [](const VehicleData& vehicle) { return MeasuredFigures(VehicleRecords(), vehicle); };
  GameObject* picture = Panel(panel, "Picture", {{0.5f, 0.1f}, {240, 104}, {}});
  detail->VehicleDetailImage = picture->AddComponent<Image>();
  struct Row {
    const char* caption;
    Ref<Text> VehicleDetail::*label;
  } rows[] = {{"Layout", &VehicleDetail::Layout}, {"Drive", &VehicleDetail::Drive},
              {"Engine", &VehicleDetail::Engine}, {"Power", &VehicleDetail::Power},
              {"Torque", &VehicleDetail::Torque}, {"Gear", &VehicleDetail::Gear},
              {"Weight", &VehicleDetail::Weight}, {"Turbo", &VehicleDetail::Turbo}};
  float y = 0.22f;
  for (const Row& row : rows) {
    GameObject* line = Panel(panel, row.caption, {{0.5f, y}, {480, 30}, {}});
    Label(line, "Caption", row.caption, {{0.15f, 0.5f}, {140, 30}, {}})->setFontSize(18);
    line->GetComponentInChildren<Text>()->setColor(style::kTextDim);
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
  // The row keeps its object's name; the player reads what it measures.
  auto caption = [](std::string_view name) { return name == "Torque Bar" ? std::string("Torque") : std::string(name); };
  y += 0.02f;
  for (const BarRow& row : bars) {
    detail->*row.bar = StatBar(panel, row.caption, {{0.5f, y}, {480, 34}, {}}, caption(row.caption));
    y += 0.06f;
  }
  return detail;
}

// Pop-ups of the purchase and the upgrade; the confirm buttons charge and close.
void BuildPurchasePopUps(GameObject* garage, VehicleUnlock* unlock, VehicleUpgrade* upgrade) {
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

Dialogue* BuildGoldStore(GameObject* garage, StoreManager* store) {
  Dialogue* panel = PopUp(garage, "Gold Store", "Gold pays for upgrades.\nEach gold costs 100 cash.");
  float x = 0.2f;
  for (int cash : kGoldOffers) {
    // The button says what the player gets; the caption under it what it costs.
    const std::string gold = std::to_string(cash / StoreManager::kCashPerGold) + " Gold";
    WithIcon(MakeButton(panel->gameObject(), "Buy " + gold, gold, [store, cash] { store->BuyGold(cash); },
                        {{x, 0.6f}, {180, 56}, {}}), "gold");
    Label(panel->gameObject(), "Cost " + gold, "for " + std::to_string(cash) + " cash", {{x, 0.74f}, {180, 30}, {}})
        ->setFontSize(style::kCaption);
    x += 0.3f;
  }
  MakeButton(panel->gameObject(), "Close", "Close", [panel] { panel->HideDialogue(); }, {{0.5f, 0.89f}, {170, 50}, {}});
  return panel;
}

}  // namespace

GameObject* BuildGarage(MenuPanels& panels) {
  GameObject* garage = Panel(panels.canvas, "Vehicle Selection");
  Label(garage, "Title", "Garage", {{0.5f, 0.06f}, {400, 70}, {}})->setFontSize(style::kTitle);
  // The stores come first and VehicleSelection declares a later start: its first
  // screen needs the loaded balances and the save file's records.
  auto* economy = garage->AddComponent<GameEconomy>();
  economy->EarningText = BalanceChip(garage, "Cash", "cash", style::kCash, {0.11f, 0.07f});
  economy->GoldText = BalanceChip(garage, "Gold", "gold", style::kWarn, {0.29f, 0.07f});
  std::vector<Ref<GameObject>> vehicles;
  BuildGarageVehicles(garage, vehicles);
  // Below the balances' captions, so the offers never cover them, and after the
  // vehicles, whose stage would otherwise take their presses.
  BuildFreeCashButtons(garage, {{0.13f, 0.215f}, {230, 92}, {}});

  auto* selection = garage->AddComponent<VehicleSelection>();
  auto* unlock = garage->AddComponent<VehicleUnlock>();
  auto* upgrade = garage->AddComponent<VehicleUpgrade>();
  auto* store = garage->AddComponent<StoreManager>();
  selection->Vehicles = vehicles;
  selection->gameEconomy = economy;
  store->gameEconomy = economy;
  selection->vehicleDetail = BuildDetail(garage);
  selection->vehicleDetail->VehicleNameText = Label(garage, "Vehicle Name", "", {{0.3f, 0.72f}, {480, 50}, {}});
  selection->vehicleDetail->VehiclePriceText = Label(garage, "Vehicle Price", "", {{0.3f, 0.79f}, {480, 40}, {}});

  // The unlock, upgrade and buy buttons act on the vehicle shown.
  Ref<VehicleSelection> shown = selection;
  auto current = [shown] { return shown ? shown->Vehicle.get() : nullptr; };
  selection->leftButton = IconButton(garage, "Left", "arrow-left", [selection] { selection->LeftArrowButtonFunction(); },
                                     {{0.05f, 0.42f}, {70, 70}, {}})->gameObject();
  selection->rightButton = IconButton(garage, "Right", "arrow-right", [selection] { selection->RightArrowButtonFunction(); },
                                      {{0.55f, 0.42f}, {70, 70}, {}})->gameObject();
  // The lock badge sits in the price line under the name: a chip that says the vehicle
  // is locked (pressed, it offers the purchase), not a second buy button over the car.
  Button* lockChip = WithIcon(MakeButton(garage, "Lock", "Locked", [unlock, current] { unlock->UnlockVehicle(current()); },
                                         {{0.3f, 0.79f}, {150, 40}, {-190, 0}}), "lock");
  if (auto* face = lockChip->GetComponent<Image>()) {
    face->setSprite(std::string(style::kPill));
    face->setColor(style::kSurfaceHigh);
  }
  if (auto* text = lockChip->gameObject()->GetComponentInChildren<Text>()) text->setFontSize(style::kCaption);
  selection->Lock = lockChip->gameObject();
  // Back on the main menu, its balances show what was bought here.
  GameEconomy* menuEconomy = panels.menuEconomy;
  auto back = [selection, menuEconomy] {
    selection->Back();
    if (menuEconomy) menuEconomy->Reload();
  };
  WithIcon(MakeButton(garage, "Back", "Back", back, {{0.08f, 0.92f}, {160, 60}, {}}), "back");
  OnBackKey(garage, back);
  FadesIn(garage);
  selection->BuyButton =
      WithIcon(MakeButton(garage, "Buy", "Buy", [selection] { selection->BuyVehicle(); }, {{0.28f, 0.92f}, {180, 60}, {}}), "cash")
          ->gameObject();
  WithIcon(MakeButton(garage, "Upgrade", "Upgrade", [upgrade, current] { upgrade->UpgradeVehicle(current()); },
                      {{0.46f, 0.92f}, {180, 60}, {}}), "arrow-up");
  Dialogue* goldStore = BuildGoldStore(garage, store);
  WithIcon(MakeButton(garage, "Open Gold Store", "Gold Store", [goldStore] { goldStore->ShowDialogue(); },
                      {{0.64f, 0.92f}, {180, 60}, {}}), "gold");
  Button* select = WithIcon(Primary(MakeButton(garage, "Select", "Select", [selection] { selection->Next(); },
                                               {{0.88f, 0.92f}, {180, 60}, {}})), "check");

  // Beside the name: owned, or the price; and the upgrade level as four pips.
  auto* card = garage->AddComponent<GarageCard>();
  card->selection = selection;
  GameObject* owned = Panel(garage, "Owned", {{0.3f, 0.79f}, {150, 40}, {}});
  owned->AddComponent<Image>(std::string(style::kPill))->setColor(style::kGood);
  Icon(owned, "Icon", "check", {{0, 0.5f}, {24, 24}, {24, 0}});
  Label(owned, "Label", "Owned", {{0.5f, 0.5f}, {100, 36}, {12, 0}})->setFontSize(style::kCaption);
  card->owned = owned;
  card->price = selection->vehicleDetail->VehiclePriceText->gameObject();
  Icon(card->price.get(), "Icon", "cash", {{0, 0.5f}, {28, 28}, {150, 0}}, style::kCash);
  Label(garage, "Upgrades Caption", "Upgrades", {{0.3f, 0.85f}, {150, 24}, {-110, 0}})->setFontSize(style::kCaption);
  for (int i = 0; i < kUpgradeSteps; ++i) {
    GameObject* pip = Panel(garage, "Upgrade Pip " + std::to_string(i + 1), {{0.3f, 0.85f}, {34, 12}, {-20.0f + 42.0f * static_cast<float>(i), 0}});
    card->pips.emplace_back(pip->AddComponent<Image>(std::string(style::kPill)));
  }

  BuildPurchasePopUps(garage, unlock, upgrade);
  store->InsufficientCashDialogue = unlock->InsufficentCashDialogue;
  selection->DataNotSavedDialogue = store->DataNotSavedDialogue =
      Notice(garage, "Data Not Saved", "Data Not Saved: nothing was bought or charged.")->gameObject();
  card->unlockMessage = unlock->UnlockVehicleConfirmationDialogue->Find("Message")->GetComponent<Text>();
  card->upgradeMessage = upgrade->UpgradekVehicleConfirmationDialogue->Find("Message")->GetComponent<Text>();
  // Select on a vehicle not yet bought goes nowhere; the player is told why.
  Dialogue* locked = Notice(garage, "Vehicle Locked", "Buy this vehicle first to drive it.");
  select->onClick.AddListener([selection, locked] {
    VehicleData* vehicle = selection->Vehicle.get();
    if (vehicle && vehicle->getVehicleInfo() && vehicle->getVehicleInfo()->VehicleLocked) locked->ShowDialogue();
  });

  garage->SetActive(false);
  panels.garage = garage;
  panels.economy = economy;
  panels.vehicleSelection = selection;
  return garage;
}

}  // namespace kl::content

#include "content/GamePlayScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ControlSchemes.h"
#include "content/Effects.h"
#include "content/LevelBuilder.h"
#include "content/ResultPanels.h"
#include "content/Traffic.h"
#include "content/Ui.h"
#include "content/Vehicles.h"
#include "content/Visuals.h"
#include "content/kit/KitGpu.h"
#include "content/kit/KitMesh.h"
#include "content/kit/Models.h"
#include "game/progress/environment/SetTextures.h"
#include "game/level/GameManager.h"
#include "game/progress/GameEconomy.h"
#include "platform/engine/Engine.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/ChaseCamera.h"

namespace kl::content {
namespace {

constexpr Color kBackdrop{0, 0, 0, 0.55f};

// Dims the level behind a panel; it also keeps presses off the driving controls.
void AddBackdrop(GameObject* panel) { panel->AddComponent<Image>()->setColor(kBackdrop); }

// The scene's dressing for the chosen mode: one SetTextures per kit material that
// changes with it (road, ground, scenery, street-light pools, lights), each with the mode's sky.
// Headless there are no textures: the components find nothing installed to dress.
void BuildEnvironment() {
  GameObject* holder = GameObject::Create("Environment");
  kit::KitGpu* gpu = kit::KitGpu::Current();
  std::vector<SkyMaterial> skies;
  for (int mode = 0; mode < kit::kModes; ++mode) skies.push_back(kit::Looks::Sky(mode));
  for (auto [name, material] : {std::pair{"Road Textures", kit::KitMaterial::Road},
                                std::pair{"Ground Textures", kit::KitMaterial::Ground},
                                std::pair{"Scenery Textures", kit::KitMaterial::Palette},
                                std::pair{"Street Light Textures", kit::KitMaterial::Pool},
                                std::pair{"Light Textures", kit::KitMaterial::Glow}}) {
    auto* set = GameObject::Create(name, holder)->AddComponent<SetTextures>();
    set->skyBoxes = skies;
    if (!gpu) continue;
    set->roadMaterial = gpu->material(material);
    const auto& textures = gpu->textures(material);
    set->textures.assign(textures.begin(), textures.end());
  }
  effects::AddSnowfall(holder);
}

}  // namespace

void BuildGamePlay() {
  GameObject* managerObject = GameObject::Create("Game Manager");
  auto* manager = managerObject->AddComponent<GameManager>();
  auto* economy = GameObject::Create("Economy")->AddComponent<GameEconomy>();
  manager->gameEconomy = economy;

  // Off the roads is the ground: touching it fails the level. It lies half a metre
  // under the roads, but is drawn just under them, so a road is not a raised slab.
  GameObject* ground = GameObject::Create("Ground");
  ground->setTag("Ground");
  ground->transform().setPosition({0, -1, 0});
  ground->AddComponent<BoxCollider>()->setSize({2000, 1, 2000});
  GameObject* land = GameObject::Create("Land");
  land->transform().setPosition({0, -0.06f, 0});
  kit::KitMesh::Add(land, std::make_shared<const kit::Model>(kit::Models::Ground(2000, 8)), false);
  BuildEnvironment();

  manager->tafficSpawner = BuildTrafficSpawner(nullptr);

  GameObject::Create("Minimap")->AddComponent<Minimap>();

  GameObject* onFoot = GameObject::Create("Player Controller");
  onFoot->setTag("Player");
  manager->playerController = onFoot;
  manager->WaterPlayerController = GameObject::Create("Water Player Controller");

  GameObject* vehicles = GameObject::Create("Vehicles");
  // The player's upgrades live in the save file: the vehicles drive as they were tuned.
  const std::vector<VehicleInfo> owned = OwnedRecords();
  const std::vector<VehicleRecord>& records = VehicleRecords();
  for (size_t i = 0; i < records.size(); ++i)
    manager->Vehicles.emplace_back(
        BuildVehicle(vehicles, static_cast<int>(i) + 1, records[i], i < owned.size() ? &owned[i] : nullptr, manager));

  GameObject* camera = GameObject::Create("Main Camera");
  manager->chaseCamera = camera->AddComponent<ChaseCamera>();

  GameObject* levels = GameObject::Create("Levels");
  const auto& data = ShippedLevels();
  for (int n = 1; n <= static_cast<int>(data.size()); ++n)
    manager->Levels.emplace_back(BuildLevel(levels, n, data[static_cast<size_t>(n) - 1], manager));

  GameObject* canvas = Canvas("Canvas");
  GameObject* hud = Panel(canvas, "HUD");
  manager->TimeText = Label(hud, "Time", "0:0", {{0.5f, 0.05f}, {200, 50}, {}});
  manager->currentHealthText = Label(hud, "Health", "0", {{0.08f, 0.05f}, {80, 40}, {}});
  manager->totalHealthText = Label(hud, "Total Health", "0", {{0.14f, 0.05f}, {80, 40}, {}});
  manager->completedTasksText = Label(hud, "Tasks Done", "0", {{0.82f, 0.05f}, {80, 40}, {}});
  manager->totalTasksText = Label(hud, "Total Tasks", "0", {{0.88f, 0.05f}, {80, 40}, {}});
  economy->TempPointsText = Label(hud, "Coins", "0", {{0.08f, 0.12f}, {80, 40}, {}});
  // What the figures are: "health left / health", "tasks done / tasks", coins.
  Label(hud, "Health Slash", "/", {{0.11f, 0.05f}, {30, 40}, {}});
  Label(hud, "Tasks Slash", "/", {{0.85f, 0.05f}, {30, 40}, {}});
  Label(hud, "Health Caption", "Health", {{0.11f, 0.085f}, {160, 24}, {}})->setFontSize(16);
  Label(hud, "Tasks Caption", "Tasks", {{0.85f, 0.085f}, {160, 24}, {}})->setFontSize(16);
  Label(hud, "Coins Caption", "Coins", {{0.08f, 0.155f}, {120, 24}, {}})->setFontSize(16);

  GameObject* map = Panel(hud, "MiniMap", {{0.88f, 0.8f}, {220, 220}, {}});
  map->SetActive(false);
  manager->MiniMap = map;
  manager->minimapCanves = map;

  GameObject* controls = Panel(canvas, "Vehicle Controls");
  BuildControlSchemes(controls, manager);
  controls->SetActive(false);
  manager->vehicleControls = controls;

  // Low enough to stay clear of a banner at the top, on wide phone screens too.
  MakeButton(hud, "Pause Button", "Pause", [manager] { manager->Pause(); }, {{0.95f, 0.16f}, {110, 56}, {}});

  GameObject* pause = Panel(canvas, "Pause Panel");
  Label(pause, "Title", "Paused", {{0.5f, 0.3f}, {400, 80}, {}});
  MakeButton(pause, "Resume", "Resume", [manager] { manager->Resume(); }, {{0.5f, 0.48f}, {260, 64}, {}});
  MakeButton(pause, "Restart", "Restart", [manager] { manager->Restart(); }, {{0.5f, 0.60f}, {260, 64}, {}});
  MakeButton(pause, "Home", "Home", [manager] { manager->Home(); }, {{0.5f, 0.72f}, {260, 64}, {}});
  AddBackdrop(pause);
  pause->SetActive(false);
  manager->PauseDialogue = pause;

  // Covers the screen while the next scene loads.
  GameObject* loading = Panel(canvas, "Loading");
  Label(loading, "Text", "Loading...", {{0.5f, 0.5f}, {400, 80}, {}});
  loading->SetActive(false);
  manager->Loading = loading;

  manager->LevelCompleteDialogue = BuildLevelCompletePanel(canvas, manager, economy);
  manager->LevelFailDialogue = BuildLevelFailPanel(canvas, manager, economy);
}

}  // namespace kl::content

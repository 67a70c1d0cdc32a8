#include "content/gameplay/GamePlayScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Effects.h"
#include "content/gameplay/Hud.h"
#include "content/LevelBuilder.h"
#include "content/gameplay/Traffic.h"
#include "content/Ui.h"
#include "content/vehicles/Vehicles.h"
#include "content/Visuals.h"
#include "content/kit/KitGpu.h"
#include "content/kit/KitMesh.h"
#include "content/kit/Models.h"
#include "game/progress/environment/SetTextures.h"
#include "game/level/GameManager.h"
#include "game/level/hud/Headlights.h"
#include "game/progress/GameEconomy.h"
#include "platform/engine/Engine.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LightSource.h"
#include "platform/ui/Image.h"
#include "game/frontend/settings/CameraSettings.h"
#include "platform/vehicle/ChaseCamera.h"

namespace kl::content {
namespace {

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

  GameObject* beams = GameObject::Create("Headlights");
  auto* headlights = beams->AddComponent<Headlights>();
  headlights->manager = manager;
  for (Ref<LightSource>* lamp : {&headlights->left, &headlights->right}) {
    auto* light = GameObject::Create("Headlight", beams)->AddComponent<LightSource>();
    light->kind = Light::Kind::Spot;
    light->color = {3.2f, 3.0f, 2.6f};
    light->range = 34;
    light->innerAngle = 12;
    light->outerAngle = 26;
    *lamp = light;
  }

  GameObject* camera = GameObject::Create("Main Camera");
  manager->chaseCamera = camera->AddComponent<ChaseCamera>();
  manager->chaseCamera->onNewTarget = CameraSettings::ApplyTo;  // the player's view for each vehicle

  GameObject* levels = GameObject::Create("Levels");
  const auto& data = ShippedLevels();
  for (int n = 1; n <= static_cast<int>(data.size()); ++n)
    manager->Levels.emplace_back(BuildLevel(levels, n, data[static_cast<size_t>(n) - 1], manager));

  BuildHud(manager, economy);
}

}  // namespace kl::content

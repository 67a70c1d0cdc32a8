#include "content/GamePlayScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Effects.h"
#include "content/Hud.h"
#include "content/LevelBuilder.h"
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


// The light the player's headlights throw on the road ahead: a street light's pool
// stretched out in front of the vehicle, so it shows only at night like the others.
class Headlights : public Component {
 public:
  Ref<GameManager> manager;
  void LateUpdate() override {
    GameManager* m = manager.get();
    GameObject* car = m ? m->vehicle.get() : nullptr;
    if (!car) return;
    Vec3 forward = car->transform().forward();
    forward.y = 0;
    if (Length(forward) < 1e-3f) return;
    forward = Normalize(forward);
    const Vec3 at = car->transform().position() + forward * kReach;
    transform().setPosition({at.x, 0.03f, at.z});  // just over the road, which lies at 0
    transform().setRotation(Quat::LookRotation(forward));
  }

 private:
  static constexpr float kReach = 13;  // metres ahead of the car's middle to the pool's
};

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
  beams->transform().setLocalScale({0.8f, 1, 2.4f});
  kit::KitMesh::Add(beams, std::make_shared<const kit::Model>(kit::Models::Pool(4.5f)), false);
  beams->AddComponent<Headlights>()->manager = manager;

  GameObject* camera = GameObject::Create("Main Camera");
  manager->chaseCamera = camera->AddComponent<ChaseCamera>();

  GameObject* levels = GameObject::Create("Levels");
  const auto& data = ShippedLevels();
  for (int n = 1; n <= static_cast<int>(data.size()); ++n)
    manager->Levels.emplace_back(BuildLevel(levels, n, data[static_cast<size_t>(n) - 1], manager));

  BuildHud(manager, economy);
}

}  // namespace kl::content

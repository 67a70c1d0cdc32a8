#include "content/GamePlayScene.h"

#include <string>
#include <vector>

#include "content/Hud.h"
#include "content/LevelBuilder.h"
#include "content/Traffic.h"
#include "content/Ui.h"
#include "content/Vehicles.h"
#include "content/Visuals.h"
#include "game/level/GameManager.h"
#include "game/progress/GameEconomy.h"
#include "platform/engine/Engine.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/ChaseCamera.h"

namespace kl::content {
namespace {

constexpr Color kGrass{0.33f, 0.55f, 0.27f, 1};

}  // namespace

void BuildGamePlay() {
  GameObject* managerObject = GameObject::Create("Game Manager");
  auto* manager = managerObject->AddComponent<GameManager>();
  auto* economy = GameObject::Create("Economy")->AddComponent<GameEconomy>();
  manager->gameEconomy = economy;

  GameObject* ground = GameObject::Create("Ground");
  ground->setTag("Ground");
  ground->transform().setPosition({0, -1, 0});
  ground->AddComponent<BoxCollider>()->setSize({2000, 1, 2000});
  AddGroundVisual(ground, {2000, 1, 2000}, kGrass);

  manager->tafficSpawner = BuildTrafficSpawner(nullptr);

  GameObject::Create("Minimap")->AddComponent<Minimap>();

  GameObject* onFoot = GameObject::Create("Player Controller");
  onFoot->setTag("Player");
  manager->playerController = onFoot;
  manager->WaterPlayerController = GameObject::Create("Water Player Controller");

  GameObject* vehicles = GameObject::Create("Vehicles");
  for (int n = 1; n <= kVehicleCount; ++n) manager->Vehicles.emplace_back(BuildVehicle(vehicles, n, manager));

  GameObject* camera = GameObject::Create("Main Camera");
  manager->chaseCamera = camera->AddComponent<ChaseCamera>();

  GameObject* levels = GameObject::Create("Levels");
  const auto& data = ShippedLevels();
  for (int n = 1; n <= static_cast<int>(data.size()); ++n)
    manager->Levels.emplace_back(BuildLevel(levels, n, data[static_cast<size_t>(n) - 1], manager));

  BuildHud(manager, economy);
}

}  // namespace kl::content

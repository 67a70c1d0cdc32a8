#include "content/GamePlayScene.h"

#include <string>
#include <vector>

#include "content/LevelData.h"
#include "content/Ui.h"
#include "content/Vehicles.h"
#include "game/frontend/Dialogue.h"
#include "game/level/GameLevel.h"
#include "game/level/GameManager.h"
#include "game/level/Task.h"
#include "game/progress/GameEconomy.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/traffic/SmoothFollow.h"

namespace kl::content {
namespace {

// Parsed once per run: the files are part of the program and do not change.
const std::vector<LevelData>& Levels() {
  static const std::vector<LevelData> levels = [] {
    std::vector<LevelData> out;
    for (const DataFile& file : LevelFiles()) {
      LevelParse parse = ParseLevel(file.text, file.name);
      if (!parse.level) {
        LogError(parse.error);
        out.emplace_back();  // keeps level numbers aligned with files
        continue;
      }
      out.push_back(std::move(*parse.level));
    }
    return out;
  }();
  return levels;
}

GameObject* BuildLevel(GameObject* parent, int number, const LevelData& data, GameManager* manager) {
  GameObject* root = GameObject::Create("Level " + std::to_string(number), parent);
  auto* level = root->AddComponent<GameLevel>();
  level->instruction = data.instruction;
  level->gamemanager = manager;
  level->levelTotalTime = data.timeLimit;
  level->playerHealth = data.health;

  GameObject* start = GameObject::Create("Start Point", root);
  start->transform().setPosition(data.startPosition);
  start->transform().setEulerAngles({0, data.startHeading, 0});
  level->StartPoint = start;

  for (size_t i = 0; i < data.roads.size(); ++i) {
    const RoadData& r = data.roads[i];
    GameObject* road = GameObject::Create("Road " + std::to_string(i + 1), root);
    Vec3 from{r.from.x, 0, r.from.y}, to{r.to.x, 0, r.to.y};
    road->transform().setPosition((from + to) * 0.5f + Vec3{0, -0.25f, 0});
    road->transform().LookAt(to + Vec3{0, -0.25f, 0});
    auto* box = road->AddComponent<BoxCollider>();
    box->setSize({r.width, 0.5f, Distance(from, to)});
    road->setTag("Road");
  }

  GameObject* tasks = GameObject::Create("Tasks", root);
  for (size_t i = 0; i < data.tasks.size(); ++i) {
    const TaskData& t = data.tasks[i];
    std::string name = t.name.empty() ? "Task " + std::to_string(i + 1) : t.name;
    GameObject* object = GameObject::Create(name, tasks);
    object->transform().setPosition(t.position);
    object->transform().setEulerAngles({0, t.heading, 0});
    auto* task = object->AddComponent<Task>();
    task->name = name;
    task->taskDescription = t.type;
    auto* trigger = object->AddComponent<BoxCollider>();
    trigger->setSize(t.size);
    trigger->setTrigger(true);
    level->tasks.emplace_back(task);
  }
  root->SetActive(false);
  return root;
}

Dialogue* ResultPanel(GameObject* canvas, const std::string& name, const std::string& title) {
  GameObject* panel = Panel(canvas, name);
  Label(panel, "Title", title, {{0.5f, 0.3f}, {600, 80}, {}});
  auto* dialogue = panel->AddComponent<Dialogue>();
  panel->SetActive(false);
  return dialogue;
}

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

  GameObject* spawner = GameObject::Create("Traffic Spawner");
  spawner->AddComponent<SmoothFollow>();
  manager->tafficSpawner = spawner;

  GameObject::Create("Minimap")->AddComponent<Minimap>();

  GameObject* onFoot = GameObject::Create("Player Controller");
  onFoot->setTag("Player");
  manager->playerController = onFoot;
  manager->WaterPlayerController = GameObject::Create("Water Player Controller");

  GameObject* vehicles = GameObject::Create("Vehicles");
  for (int n = 1; n <= kVehicleCount; ++n) manager->Vehicles.emplace_back(BuildVehicle(vehicles, n));

  GameObject* levels = GameObject::Create("Levels");
  const auto& data = Levels();
  for (int n = 1; n <= static_cast<int>(data.size()); ++n)
    manager->Levels.emplace_back(BuildLevel(levels, n, data[static_cast<size_t>(n) - 1], manager));

  GameObject* canvas = Canvas("Canvas");
  GameObject* hud = Panel(canvas, "HUD");
  manager->TimeText = Label(hud, "Time", "0:0", {{0.5f, 0.05f}, {200, 50}, {}});
  manager->currentHealthText = Label(hud, "Health", "0", {{0.08f, 0.05f}, {80, 40}, {}});
  manager->totalHealthText = Label(hud, "Total Health", "0", {{0.14f, 0.05f}, {80, 40}, {}});
  manager->completedTasksText = Label(hud, "Tasks Done", "0", {{0.86f, 0.05f}, {80, 40}, {}});
  manager->totalTasksText = Label(hud, "Total Tasks", "0", {{0.92f, 0.05f}, {80, 40}, {}});
  economy->TempPointsText = Label(hud, "Coins", "0", {{0.08f, 0.12f}, {80, 40}, {}});

  GameObject* map = Panel(hud, "MiniMap", {{0.88f, 0.8f}, {220, 220}, {}});
  map->SetActive(false);
  manager->MiniMap = map;
  manager->minimapCanves = map;

  GameObject* controls = Panel(canvas, "Vehicle Controls");
  controls->SetActive(false);
  manager->vehicleControls = controls;

  GameObject* pause = Panel(canvas, "Pause Panel");
  Label(pause, "Title", "Paused", {{0.5f, 0.3f}, {400, 80}, {}});
  pause->SetActive(false);
  manager->PauseDialogue = pause;

  manager->LevelCompleteDialogue = ResultPanel(canvas, "Level Complete", "Level Complete")->gameObject();
  manager->LevelFailDialogue = ResultPanel(canvas, "Level Failed", "Level Failed")->gameObject();
}

}  // namespace kl::content

#include "content/LevelBuilder.h"

#include <string>

#include "game/level/GameLevel.h"
#include "game/level/GameManager.h"
#include "game/level/Task.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"

namespace kl::content {

// Parsed once per run: the files are part of the program and do not change.
const std::vector<LevelData>& ShippedLevels() {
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

}  // namespace kl::content

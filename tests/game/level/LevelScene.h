#pragma once
// A small real level scene: an engine with physics, a level manager with its two result
// panels and map, and movers that carry the colliders the level's triggers look for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/Dialogue.h"
#include "game/level/GameManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/level/EventRecorder.h"
#include "tests/support/SceneTest.h"

namespace kl::test {

class LevelScene : public SceneTest {
 protected:
  LevelScene() {
    Analytics::SetSink(std::make_unique<EventRecorder>(events));
    SetLogSink([this](LogLevel, std::string_view t) { logs.emplace_back(t); });
    manager = GameObject::Create("Game Manager")->AddComponent<GameManager>();
    manager->LevelCompleteDialogue = Panel("Level Complete");
    manager->LevelFailDialogue = Panel("Level Failed");
    manager->MiniMap = GameObject::Create("MiniMap");
    manager->totalTime = 1000;
    manager->totalTasks = 3;
    manager->health = 3;
  }
  GameObject* Panel(const std::string& name) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Dialogue>();
    o->SetActive(false);
    return o;
  }
  void Frames(int n, double seconds = 0.02) {
    for (int i = 0; i < n; ++i) engine.Tick(seconds);
  }
  // Runs frames until `seconds` of real time have passed.
  void Run(double seconds, double frame = 0.01) { Frames(static_cast<int>(seconds / frame + 0.5), frame); }

  GameObject* Box(const std::string& name, Vec3 at, Vec3 size, bool trigger, const std::string& tag = "Untagged",
                  GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->setTag(tag);
    o->transform().setPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->setSize(size);
    box->setTrigger(trigger);
    return o;
  }
  // Something moved by code that carries a trigger collider with `tag`, the way the
  // vehicle's "Car" box or the character's capsule reaches a level's triggers.
  GameObject* Mover(const std::string& name, const std::string& tag, Vec3 at, GameObject* parent = nullptr) {
    GameObject* o = Box(name, at, {1, 1, 1}, true, tag, parent);
    o->AddComponent<Rigidbody>()->setKinematic(true);
    return o;
  }
  bool Active(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

  std::vector<std::string> events;
  std::vector<std::string> logs;
  GameManager* manager = nullptr;
};

}  // namespace kl::test

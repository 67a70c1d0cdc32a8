#pragma once
// A small real scene: an engine with a physics world installed, stepped at 50 Hz so
// one frame is one physics step, plus builders for the usual props.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace kl::test {

// Records every contact callback as "Callback:self<-other(tag)".
class ContactLog : public Component {
 public:
  explicit ContactLog(std::vector<std::string>& out) : out_(out) {}
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other.gameObject()); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.gameObject()); }
  void OnCollisionEnter(const Collision& c) override {
    Note("CollisionEnter", c.gameObject);
    last = c;
  }
  Collision last;

 private:
  void Note(const char* what, GameObject* other) {
    out_.push_back(std::string(what) + ":" + gameObject()->name() + "<-" + other->name() + "(" +
                   other->tag() + ")");
  }
  std::vector<std::string>& out_;
};

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() { world.Install(engine); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.02);
  }
  GameObject* StaticBox(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->transform().setPosition(pos);
    auto* box = o->AddComponent<BoxCollider>();
    box->setSize(size);
    box->setTrigger(trigger);
    return o;
  }
  GameObject* Ball(const std::string& name, Vec3 pos, float radius = 0.5f) {
    GameObject* o = GameObject::Create(name);
    o->transform().setPosition(pos);
    o->AddComponent<SphereCollider>()->setRadius(radius);
    o->AddComponent<Rigidbody>();
    return o;
  }
  std::vector<std::string> log;  // first, so it outlives the scene's last callbacks
  Engine engine;
  PhysicsWorld world;
};

}  // namespace kl::test

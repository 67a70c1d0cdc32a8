#pragma once
// A flat test track in a real engine and physics world, one physics step per frame,
// with a vehicle whose axes the test sets by name.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/SteeringFlags.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"

namespace kl::test {

class DrivingScene : public ::testing::Test {
 protected:
  DrivingScene() {
    SteeringFlags::ChangeController(0);
    world.Install(engine);
    GameObject* ground = GameObject::Create("Road");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({600, 1, 600});
    car = BuildVehicle("Car");
    car->transform().setPosition({0, 0.8f, 0});
    controller = car->GetComponent<VehicleController>();
    controller->setAxisReader([this](std::string_view axis) {
      auto it = axes.find(std::string(axis));
      return it == axes.end() ? 0.0f : it->second;
    });
  }
  ~DrivingScene() override { SteeringFlags::ChangeController(0); }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s * 50 + 0.5f); i < n; ++i) engine.Tick(0.02);
  }
  Vec3 Position() const { return car->transform().position(); }

  Engine engine;
  PhysicsWorld world;
  std::map<std::string, float> axes;
  GameObject* car = nullptr;
  VehicleController* controller = nullptr;
};

}  // namespace kl::test

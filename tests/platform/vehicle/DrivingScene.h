#pragma once
// A flat test track in a real engine and physics world, one physics step per frame,
// with a vehicle whose axes the test sets by name.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/SteeringFlags.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/platform/physics/TestAxes.h"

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
    controller->setAxisReader(axes.Reader());
  }
  ~DrivingScene() override { SteeringFlags::ChangeController(0); }
  void Seconds(float s) { RunSeconds(engine, s); }
  Vec3 Position() const { return car->transform().position(); }

  Engine engine;
  PhysicsWorld world;
  TestAxes axes;
  GameObject* car = nullptr;
  VehicleController* controller = nullptr;
};

}  // namespace kl::test

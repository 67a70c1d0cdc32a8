/*
 * Checks how the on-screen buttons, the wheel and the tilt reading reach the vehicle under each
 * controller index. The fixture adds a rig with its controls to the driving scene; the tests
 * operate them, let time pass and look at where the car went.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/VehicleControlRig.h"
#include "tests/platform/vehicle/DrivingScene.h"

namespace kl::test {
namespace {

TEST(SteeringFlagsTest, ChangeControllerSetsBothFlagsByIndex) {
  struct Case {
    int index;
    bool tilt, wheel;
  };
  // Start each case from the opposite of index 0 so "no change" is visible.
  for (Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true},
                 Case{3, true, true}, Case{-1, true, true}}) {
    // Index 1 must clear the wheel flag and index 2 the tilt flag, while 3 and -1 must leave both
    // as they were.
    SteeringFlags::tiltSteering = true;
    SteeringFlags::wheelSteering = true;
    SteeringFlags::ChangeController(c.index);
    EXPECT_EQ(SteeringFlags::tiltSteering, c.tilt) << c.index;
    EXPECT_EQ(SteeringFlags::wheelSteering, c.wheel) << c.index;
  }
  // The flags are static and outlast this test, so they go back to index 0.
  SteeringFlags::ChangeController(0);
}

class RigScene : public DrivingScene {
 protected:
  RigScene() {
    GameObject* controls = GameObject::Create("Vehicle Controls");
    rig = controls->AddComponent<VehicleControlRig>();
    auto button = [controls](const char* name) {
      return GameObject::Create(name, controls)->AddComponent<RigButton>();
    };
    rig->gasButton = gas = button("Race");
    rig->brakeButton = button("Break");
    rig->leftButton = left = button("Left");
    rig->rightButton = right = button("Right");
    rig->steeringWheel = wheel = GameObject::Create("Wheel", controls)->AddComponent<RigSteeringWheel>();
  }
  VehicleControlRig* rig = nullptr;
  RigButton *gas = nullptr, *left = nullptr, *right = nullptr;
  RigSteeringWheel* wheel = nullptr;
};

TEST_F(RigScene, GasButtonDrivesTheActiveVehicle) {
  gas->Press();
  Seconds(2);
  EXPECT_GT(Position().z, 3);
  gas->Release();
  rig->gameObject()->SetActive(false);  // hidden controls let go too
  EXPECT_EQ(rig->changeController(), 0);
}

TEST_F(RigScene, WhatSteersFollowsTheChangeControllerIndex) {
  struct Case {
    int index;
    bool pressRight;
    float wheelValue;
    float tilt;
    bool turnsRight;
  };
  // Each scheme ignores the other schemes' controls.
  for (Case c : {Case{0, true, -1, -1, true}, Case{2, false, 1, -1, true}, Case{2, true, 0, 0, false},
                 Case{1, true, -1, 1, true}, Case{1, false, 1, 0, false}}) {
    // The cases share one car, so its place, heading and controller state are reset each time.
    car->transform().setPosition({0, 0.8f, 0});
    car->transform().setRotation({});
    controller->ResetVehicle();
    rig->ChangeController(c.index);
    rig->setTiltReader([t = c.tilt] { return t; });
    gas->Press();
    // The button keeps its state from the case before, so it is released explicitly.
    c.pressRight ? right->Press() : right->Release();
    wheel->setValue(c.wheelValue);
    Seconds(2);
    // False covers both straight on and left. With index 2, the right button pressed and the wheel
    // centred, the car must not turn right.
    EXPECT_EQ(Position().x > 1.0f, c.turnsRight) << "index " << c.index << " x " << Position().x;
    EXPECT_EQ(rig->changeController(), c.index);
  }
}

}  // namespace
}  // namespace kl::test

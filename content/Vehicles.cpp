#include "content/Vehicles.h"

#include <string>

#include "content/LevelBuilder.h"
#include "content/Ui.h"
#include "content/Visuals.h"
#include "game/level/GameManager.h"
#include "game/level/PoliceCar.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"

namespace kl::content {
namespace {

// Body colours of the line-up, in garage order.
constexpr Color kBodies[] = {{0.8f, 0.12f, 0.1f, 1}, {0.1f, 0.3f, 0.8f, 1}, {0.95f, 0.75f, 0.1f, 1},
                             {0.92f, 0.92f, 0.94f, 1}};

Color BodyColour(int number) {
  constexpr int count = static_cast<int>(sizeof kBodies / sizeof kBodies[0]);
  return kBodies[static_cast<size_t>((number - 1 + count) % count)];
}

// The garage's line-up; the last one is the police car with its siren.
VehicleTuning TuningFor(int number) {
  VehicleTuning t;
  t.mass = 1000 + 150.0f * static_cast<float>(number - 1);
  t.topSpeed = 110 + 15.0f * static_cast<float>(number - 1);
  t.maxEngineForce = 3600 + 500.0f * static_cast<float>(number - 1);
  return t;
}

void AddSiren(GameObject* vehicle, GameManager* manager) {
  auto* police = vehicle->AddComponent<PoliceCar>();
  GameObject* lights = GameObject::Create("Siren", vehicle);
  lights->transform().setLocalPosition({0, 1.6f, 0});
  AddBoxVisual(lights, {0.45f, 0.15f, 0.25f}, {0.95f, 0.1f, 0.1f, 1}, {-0.25f, -0.55f, 0});
  AddBoxVisual(lights, {0.45f, 0.15f, 0.25f}, {0.1f, 0.3f, 1, 1}, {0.25f, -0.55f, 0});
  lights->SetActive(false);
  police->siren = lights;
  // On the car, not the lights: switching the lights off must pause, not stop, it.
  auto* sound = vehicle->AddComponent<SoundSource>();
  sound->setClip(SharedSound(GeneratedSound::Siren));
  sound->loop = true;
  police->sirenSound = sound;
  // Only a police car offers the siren buttons: they live and die with it.
  GameObject* canvas = Canvas("Siren Buttons", 1, vehicle);
  MakeButton(canvas, "Siren On", "Siren On", [manager] { manager->PoliceSirenOn(); },
             {{0.06f, 0.55f}, {140, 56}, {}});
  MakeButton(canvas, "Siren Off", "Siren Off", [manager] { manager->PoliceSirenOff(); },
             {{0.06f, 0.65f}, {140, 56}, {}});
}

}  // namespace

GameObject* BuildVehicle(GameObject* parent, int number, GameManager* manager) {
  GameObject* root = kl::BuildVehicle("Vehicle " + std::to_string(number), TuningFor(number), parent);
  if (auto* controller = root->GetComponent<VehicleController>())
    controller->setAxisReader([](std::string_view axis) { return Input::GetAxis(axis); });
  AddCarVisual(root, BodyColour(number));
  AddLevelReactions(root, manager);
  if (number == kPoliceVehicle) AddSiren(root, manager);
  root->SetActive(false);
  return root;
}

}  // namespace kl::content

#pragma once
// The garage's vehicle details panel: picture, texts, five bars, name and price of one
// vehicle. Every field is optional; unset ones are skipped.
#include <functional>
#include <optional>

#include "game/frontend/widgets/Bar.h"
#include "game/progress/catalogue/VehicleFigures.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kl {

class VehicleData;

class VehicleDetail : public Component {
 public:
  // The record's Speed text is stored but not shown.
  void SetVehicleDetail(VehicleData* vehicleData);

  // What the vehicle shown measures at, upgrades included; when it answers, its figures
  // take the place of the record's bars and of its power and torque texts, and each bar
  // names its figure.
  std::function<std::optional<GarageFigures>(const VehicleData&)> measured;

  Ref<Image> VehicleDetailImage;
  Ref<Text> Layout, Drive, Engine, Power, Torque, Gear, Weight, Turbo;
  Ref<Bar> SpeedBar, HandlingBar, AccelerationBar, BrakeBar, TorqueBar;
  Ref<Text> VehicleNameText, VehiclePriceText;
};

}  // namespace kl

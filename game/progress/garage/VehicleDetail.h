#pragma once
// The garage's vehicle details panel: picture, texts, five bars, name and price of one
// vehicle. Every field is optional; unset ones are skipped.
#include "game/frontend/widgets/Bar.h"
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

  Ref<Image> VehicleDetailImage;
  Ref<Text> Layout, Drive, Engine, Power, Torque, Gear, Weight, Turbo;
  Ref<Bar> SpeedBar, HandlingBar, AccelerationBar, BrakeBar, TorqueBar;
  Ref<Text> VehicleNameText, VehiclePriceText;
};

}  // namespace kl

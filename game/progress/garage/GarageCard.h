#pragma once
// What the garage card says about the vehicle shown beyond its record: owned or its
// price, how far it is upgraded (one pip per upgrade), and the prices the
// confirmations ask.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kl {

class VehicleSelection;

class GarageCard : public Component {
 public:
  Ref<VehicleSelection> selection;
  Ref<GameObject> owned;
  Ref<GameObject> price;
  std::vector<Ref<Image>> pips;
  Ref<Text> unlockMessage;
  Ref<Text> upgradeMessage;

  void LateUpdate() override;
};

}  // namespace kl

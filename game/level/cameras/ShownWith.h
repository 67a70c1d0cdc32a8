#pragma once
// Shows a vehicle's model while its garage entry is the one shown, and frames it: the
// turntable's size and both garage cameras' distance follow the vehicle.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace kl {

class CameraMove;
class CameraRotate;

class ShownWith : public Component {
 public:
  Ref<GameObject> display;
  Ref<CameraRotate> spin;
  Ref<CameraMove> orbit;
  Ref<MeshRenderer> table;
  float distance = 8;
  float tableSize = 8;  // across: a bus stands on a larger turntable than a hatchback

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kl

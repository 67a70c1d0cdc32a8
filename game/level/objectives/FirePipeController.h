#pragma once
// Aims the water hose: moves the point the hose sprays through along its own x and y
// axes from the "Horizontal" and "Vertical" axes.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class FirePipeController : public Component {
 public:
  void Update() override;

  float midPointSpeed = 0;  // units per second per unit of axis
  Ref<GameObject> exvatorMidPoint;
};

}  // namespace kl

#pragma once
// The garage stands its vehicle on a turntable of its own at the menu stage's spot:
// while it shows, the `hidden` objects (the stage, whose centre drum would hide the
// vehicle, and the dimming backdrop) are put away. Looked at each frame, so nothing is
// switched while the scene is being taken down.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class PutAwayForGarage : public Component {
 public:
  Ref<GameObject> garage;
  std::vector<Ref<GameObject>> hidden;

  void LateUpdate() override;
};

}  // namespace kl

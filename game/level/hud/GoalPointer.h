#pragma once
// An arrow turned towards the next goal, with its distance: the first active goal on
// the map whose task is not done (a checkpoint, the parking bay, the hand-over, the
// hose, the finish). `root` is shown only while there is one.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class GoalPointer : public Component {
 public:
  Ref<GameObject> arrow;
  Ref<Text> distance;
  Ref<GameObject> root;

  void LateUpdate() override;
};

}  // namespace kl

#pragma once
// The forklift's fork: raised while the up button is held and lowered while the down
// button is held, `speed` metres a second of game time, kept between minHeight and
// maxHeight (its local y). Both held: both moves run and cancel out.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class ForkLift : public Component {
 public:
  Ref<GameObject> lifter;
  float speed = 0;
  float minHeight = -1;
  float maxHeight = 2.5f;

  void lifterMoveUp(bool value) { up = value; }
  void lifterMoveDown(bool value) { down = value; }
  bool raising() const { return up; }
  bool lowering() const { return down; }
  // Let go when the controls go away, so the fork does not run on by itself.
  void OnDisable() override { up = down = false; }
  void Update() override;

 private:
  bool up = false;
  bool down = false;
};

}  // namespace kl

#pragma once
// A gate only a forklift opens: its panel slides up and down between its posts and
// cannot be pushed aside. Lifted by a fork more than `latchHeight` above where it
// stood, it latches: it stops falling back and its opener (a MoveTarget, off until
// then) carries it up to its open point, where it stays.
#include "game/level/vehicles/MoveTarget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace kl {

class LiftGate : public Component {
 public:
  Ref<Rigidbody> panel;
  Ref<MoveTarget> opener;
  float latchHeight = 0.8f;

  bool latched() const { return latched_; }
  void Start() override;
  void Update() override;

 private:
  float closedY_ = 0;
  bool latched_ = false;
};

}  // namespace kl

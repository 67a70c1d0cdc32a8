#pragma once
// Makes its object lick like a flame: it stretches and shrinks on a beat of its own,
// keeping its volume, so flames side by side never move together.
#include "platform/engine/GameObject.h"

namespace kl {

class Flicker : public Component {
 public:
  Flicker();
  void Update() override;

  float phase() const { return phase_; }

 private:
  float phase_;
};

}  // namespace kl

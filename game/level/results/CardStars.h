#pragma once
// The best stars earned in a level, filled, and outlines for the rest: read each time
// the card comes on, so a panel shown again after a level shows the new best.
#include <array>

#include "game/level/results/LevelStars.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace kl {

class CardStars : public Component {
 public:
  int level = 0;
  std::array<Ref<Image>, LevelStars::kMost> stars;

  void OnEnable() override;
};

}  // namespace kl

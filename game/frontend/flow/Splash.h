#pragma once
// The first scene's behaviour: loads the menu scene behind its loader's slider.
#include "game/frontend/flow/LevelLoader.h"

namespace kl {

class Splash : public Component {
 public:
  void Start() override;

  Ref<LevelLoader> levelLoader;
};

}  // namespace kl

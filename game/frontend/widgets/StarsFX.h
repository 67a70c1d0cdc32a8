#pragma once
// Switches star objects on one after another, `delay` seconds apart.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class StarsFX : public Component {
 public:
  StarsFX();
  void Update() override;

  // Hides the stars and starts the reveal over.
  void Reset();

  // Designer-set.
  std::vector<Ref<GameObject>> starFX;  // in reveal order
  int Stars = 0;                        // how many to reveal

  // Hidden from the scene editor.
  int currentStar = 0;
  float delay = 0;
  float currentDelay = 0;
  bool isEnd = false;

  // The most recently created one.
  static Ref<StarsFX> instance;
};

}  // namespace kl

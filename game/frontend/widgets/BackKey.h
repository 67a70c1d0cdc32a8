#pragma once
// The back key (Escape, gamepad B) on a screen runs `onBack` while the screen is
// active. The press is used up, so the screen it goes back to does not take it too.
#include <functional>

#include "platform/engine/Component.h"

namespace kl {

class BackKey : public Component {
 public:
  std::function<void()> onBack;

  void Update() override;
};

}  // namespace kl

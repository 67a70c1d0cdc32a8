#pragma once
// The mode-choice screen: three buttons, each with a ChangeImageOnClick. At start it
// writes "Nature" on a fresh install and moves the stored mode's button to its next
// picture; a button's click stores its mode.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class ModeSelection : public Component {
 public:
  void Start() override;
  void Mode(const std::string& mode);

  Ref<GameObject> SnowButton;
  Ref<GameObject> NightButton;
  Ref<GameObject> NatureButton;
};

}  // namespace kl

#pragma once
// The settings panel of three scheme buttons that store the choice at once.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class SettingButtonTypeDialogue : public Component {
 public:
  void Start() override;

  void SelectSteering();
  void SelectArrow();
  void SelectTilt();

  Ref<GameObject> SettingDialogueObj;
};

}  // namespace kl

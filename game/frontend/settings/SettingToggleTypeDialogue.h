#pragma once
// The settings panel with scheme toggles (Tilt, Arrow, Steering) and two sound toggles;
// everything is stored by its confirm button.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Toggle.h"

namespace kl {

class SettingToggleTypeDialogue : public Component {
 public:
  void Start() override;

  void SetToggle();
  void SetControls();
  void SelectSteering();
  void SelectArrow();
  void SelectTilt();
  void SelectJoyStick();
  void SoundON();
  void SoundOFF();

  Ref<GameObject> SettingDialogueObj;
  Ref<Toggle> Tilt;
  Ref<Toggle> Arrow;
  Ref<Toggle> Steering;
  Ref<Toggle> SoundOn;
  Ref<Toggle> SoundOff;
};

}  // namespace kl

#pragma once
// The settings panel with scheme toggles (Tilt, Buttons, Steering) and sound and
// quality switches; the scheme is stored when the panel closes. It opens by itself
// until the player has closed it once.
#include "game/frontend/Dialogue.h"
#include "game/frontend/toggles/OnOffButton.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Toggle.h"

namespace kl {

class SettingDialogue : public Component {
 public:
  void Start() override;

  void SetSettingDialogue();
  void SetControls();
  void SelectTilt();
  void SelectButtons();
  void SelectSteering();
  void SoundOnOff();
  void QualityOnOff();
  void ShowDialogue();
  void HIdeDialogue();

  Ref<Dialogue> dialogue;
  Ref<Toggle> Tilt;
  Ref<Toggle> Buttons;
  Ref<Toggle> Steering;
  Ref<OnOffButton> soundButton;    // optional
  Ref<OnOffButton> qualityButton;  // optional
};

}  // namespace kl

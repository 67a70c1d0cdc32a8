#pragma once
// The display and sound page of the settings: desktop fullscreen (the window follows the
// stored choice, as F11 does), and the effects and engine volumes in steps of 10 %.
#include "platform/audio/AudioDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class DisplaySoundPage : public Component {
 public:
  void OnEnable() override { Refresh(); }
  void Update() override;  // F11 may change fullscreen while the page is open
  void ToggleFullscreen();
  void StepVolume(AudioDevice::Group group, int steps);
  void Refresh();

  Ref<Text> fullscreen, effects, engine;
};

}  // namespace kl

#pragma once
// The display and sound page of the settings: desktop fullscreen (the window follows the
// stored choice, as F11 does), the render scale and the effects and engine volumes in
// steps of 10 %, and the reduce-motion switch.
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
  void ToggleReduceMotion();
  // Display.RenderScale: the world drawn at 50-100 % of the window's size (the window
  // reads it every frame, so a step shows at once); a stored value out of range is held
  // to it, none is 100.
  void StepRenderScale(int steps);
  static int RenderScale();
  // Access.TextSize: 100, 125 or 150 (%), applied to the drawing at once.
  void NextTextSize();
  static int TextSize();
  static void ApplyTextSize();
  void Refresh();
  // Access.ReduceMotion = 1: levels are built without the camera shake and the red
  // hit flash (read when the level's scene is made).
  static bool ReduceMotion();

  Ref<Text> fullscreen, effects, engine, reduceMotion, textSize, renderScale;
};

}  // namespace kl

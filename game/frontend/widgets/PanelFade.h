#pragma once
// The show transition of a panel: each time the panel comes on it fades in (and a
// dialog grows from 96 % to full size) over `duration` seconds of real time, so a
// paused level still animates its pause panel.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace kl {

class PanelFade : public Component {
 public:
  void OnEnable() override;
  void Update() override;

  float duration = 0.18f;
  bool grow = true;  // whole screens only fade: their controls stay where they are

 private:
  void Apply(float t);
  Ref<CanvasGroup> group_;
  float elapsed_ = 0;
};

}  // namespace kl

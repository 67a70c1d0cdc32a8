#pragma once
// The pop-up panel behaviour every screen uses: opening is immediate, closing plays the
// hide transition and deactivates the panel a short fixed time later.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class Dialogue : public Component {
 public:
  Dialogue();

  void ShowDialogue();
  void HideDialogue();
  // Target of the delayed call "setDefault"; keeps that name.
  void setDefault();

  Ref<GameObject> HideTransition;
  Ref<GameObject> ShowTransition;

 private:
  float animationSpeed = 0.1f;
};

}  // namespace kl

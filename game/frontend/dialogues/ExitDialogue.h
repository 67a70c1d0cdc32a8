#pragma once
// The exit confirmation on the device's back key (Escape, gamepad B): the panel opens
// with an interstitial request; yes quits, no closes the panel through its Dialogue.
//
// The key is read going down, not held: one press opens the panel once and asks for
// one advert, however long the key stays down.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class ExitDialogue : public Component {
 public:
  void Update() override;

  void ShowExitDialogue();
  void Exit();

  Ref<GameObject> Dialogue;  // the confirmation panel, carrying a Dialogue
};

}  // namespace kl

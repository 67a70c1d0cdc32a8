#pragma once
// Frames the world button whose picture is its second one: the stored or last chosen
// mode.
#include "game/frontend/toggles/ChangeImageOnClick.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class ModeFrame : public Component {
 public:
  Ref<ChangeImageOnClick> button;
  Ref<GameObject> frame;

  void Update() override {
    ChangeImageOnClick* b = button.get();
    GameObject* f = frame.get();
    if (b && f && f->activeSelf() != (b->selectedImage == 1)) f->SetActive(b->selectedImage == 1);
  }
};

}  // namespace kl

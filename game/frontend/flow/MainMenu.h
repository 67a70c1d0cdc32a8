#pragma once
// The menu scene's first panel: leads on to vehicle selection (button or Return).
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class MainMenu : public Component {
 public:
  void Start() override;
  void Update() override;
  void Next();

  Ref<GameObject> loading;  // optional
  Ref<GameObject> vehicleSelection;
};

}  // namespace kl

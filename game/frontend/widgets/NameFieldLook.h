#pragma once
// The player-name field shows the stored name when it opens and a blinking caret while
// the player types; the field's own label stays hidden behind what `shown` shows.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace kl {

class NameFieldLook : public Component {
 public:
  Ref<InputField> field;
  Ref<Text> shown;

  void OnEnable() override;
  void Update() override;

 private:
  float blink_ = 0;
};

}  // namespace kl

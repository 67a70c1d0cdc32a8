#pragma once
// Shows the player's name and stores the one typed into the name panel.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace kl {

class PlayerName : public Component {
 public:
  static constexpr const char* kDefaultName = "Tavvi";

  void Start() override;
  void EnterName();

  Ref<Text> playerNameText;
  Ref<GameObject> PlayerNameDialogue;
  Ref<InputField> nameInputField;
};

}  // namespace kl

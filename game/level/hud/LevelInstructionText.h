#pragma once
// Writes the level's instruction into its label each time the panel holding it opens
// (the pause panel).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class GameManager;

class LevelInstructionText : public Component {
 public:
  Ref<GameManager> manager;
  Ref<Text> label;

  void OnEnable() override;
};

}  // namespace kl

#pragma once
// Writes "Level N" (the stored level) into its label each time it comes on: loading
// covers name the level being loaded.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class LevelNameLabel : public Component {
 public:
  Ref<Text> label;

  void OnEnable() override;
};

}  // namespace kl

#pragma once
// A label that slides its number to a target and then removes itself.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class SlidingNumber : public Component {
 public:
  void Awake() override;
  void Update() override;

  void SetNumber(float value);
  void AddToNumber(float value);

  Ref<Text> numberText;  // the label on this object
  float animationTime = 1.5f;  // the slide takes 1 / animationTime seconds

 private:
  float desiredNumber = 0;
  float initialNumber = 0;
  float currentNumber = 0;
};

}  // namespace kl

#pragma once
// A label that counts its number to a target and then removes itself, or types a text
// one character at a time. The result panels add one to each figure at run time.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace kl {

class TextEffects : public Component {
 public:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // Counts from the value shown so far (0 on a fresh component) to `value`.
  void ShowNumberCount(float value);
  // Counts on from the number the label shows now by `value`.
  void ShowAddNumberCount(float value);
  // Types `textString` into the cleared label, one character a frame plus `wait`.
  void ShowText(std::string textString);
  void textTypeEffect() {}

  float wait = 0.01f;
  Ref<Text> textObj;  // the label on this object
  float animationTime = 2.5f;  // the count takes 1 / animationTime seconds

 private:
  void numberCountEffect();
  Routine TypeText();

  std::string message;
  float desiredNumber = 0;
  float initialNumber = 0;
  float currentNumber = 0;
  // A typed text would be cut short if the idle counter removed the component, and
  // overwritten if it wrote its number, so both wait while typing goes on.
  bool typing_ = false;
};

}  // namespace kl

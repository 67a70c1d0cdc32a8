/*
 * Slides the shown number from where it stands to the target through CountStep. Both numbers begin
 * at 0, so a target must be set before the first Update or the component removes itself.
 */
#include "game/frontend/widgets/SlidingNumber.h"

#include "game/frontend/widgets/CountStep.h"
#include "platform/engine/Engine.h"

namespace kl {

void SlidingNumber::Awake() { numberText = GetComponent<Text>(); }

void SlidingNumber::SetNumber(float value) {
  // Restarts from the number now shown, so a new target causes no jump.
  initialNumber = currentNumber;
  desiredNumber = value;
}

void SlidingNumber::AddToNumber(float value) {
  initialNumber = currentNumber;
  // Adds to the target, not to the shown number: 100 and then 50 mid-slide ends at 150.
  desiredNumber += value;
}

void SlidingNumber::Update() {
  // Counting is over: the label keeps its last text.
  if (currentNumber == desiredNumber) {
    // Exact equality is reached because CountStep clamps to the target; only this component goes,
    // not the label.
    Destroy(this);
    return;
  }
  CountStep(currentNumber, initialNumber, desiredNumber, animationTime, Time::deltaTime());
  if (Text* label = numberText.get()) label->setText(WholeNumberText(currentNumber));
}

}  // namespace kl

/*
 * The fill is a coroutine that ends by deactivating its own object, which in turn runs OnDisable
 * and clears the value.
 */
#include "game/level/ProgressBar.h"

namespace kl {

void ProgressBar::ShowProgress(Task* mTask) {
  StartCoroutine(progressFunction());
  task = mTask;
}

void ProgressBar::CarParked() { gameObject()->SetActive(false); }

void ProgressBar::OnDisable() {
  StopAllCoroutines();
  barValue = 0;
  if (Bar* b = bar.get()) b->setValue(0);
}

Routine ProgressBar::progressFunction() {
  while (true) {
    // Tested before the step, so 101 is still drawn.
    if (barValue > 100) {
      CarParked();
      co_return;
    }
    barValue += 1;
    if (Bar* b = bar.get()) b->setValue(barValue);
    co_await WaitForSeconds{kStepSeconds};
  }
}

}  // namespace kl

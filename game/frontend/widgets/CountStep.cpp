/*
 * Steps by a share of the whole distance, so the speed stays even: from 0 to 100 at rate 1.5, a
 * frame of 0.02 s adds 3. The min and max stop it from passing the target.
 */
#include "game/frontend/widgets/CountStep.h"

#include <algorithm>
#include <cmath>

namespace kl {

void CountStep(float& current, float initial, float desired, float rate, float deltaTime) {
  if (desired > initial) {
    current = std::min(current + rate * deltaTime * (desired - initial), desired);
  } else {
    current = std::max(current - rate * deltaTime * (initial - desired), desired);
  }
}

std::string WholeNumberText(float value) { return std::to_string(std::lround(value)); }

}  // namespace kl

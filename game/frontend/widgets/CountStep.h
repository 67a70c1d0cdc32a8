#pragma once
// The one counting step the counting labels share: the shown value moves toward the
// target at rate x (target - start) per second and lands exactly on it.
#include <string>

namespace kl {

// Moves `current` one frame of `deltaTime` seconds from `initial` toward `desired`.
void CountStep(float& current, float initial, float desired, float rate, float deltaTime);

// A counted value as its label shows it: rounded to a whole number, halves away from zero.
std::string WholeNumberText(float value);

}  // namespace kl

#pragma once
// The second name scenes use for the constant-speed rotator; it behaves the same.
#include "game/frontend/toggles/RotateObject.h"

namespace kl {

class ObjectRotation : public RotateObject {};

}  // namespace kl

#pragma once
// A placeholder behaviour that scenes may carry; it does nothing.
#include "platform/engine/Component.h"

namespace kl {

class LightMove : public Component {};

}  // namespace kl

#pragma once
// A placeholder behaviour that scenes may carry; it does nothing.
#include "platform/engine/Component.h"

namespace kl {

class BaseBehaviour : public Component {};

}  // namespace kl

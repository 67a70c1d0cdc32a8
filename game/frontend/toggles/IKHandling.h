#pragma once
// A placeholder behaviour that scenes may carry; it does nothing.
#include "platform/engine/Component.h"

namespace kl {

class IKHandling : public Component {};

}  // namespace kl

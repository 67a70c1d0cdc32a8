#pragma once
// A placeholder the screens carry on their video buttons; it does nothing.
#include "platform/engine/GameObject.h"

namespace kl {

class WatchVideo : public Component {};

}  // namespace kl

#pragma once
// Why a level failed, in the words the fail panel shows. A fatal volume carries a
// FailCause naming what it is (the river, the world's edge); the level manager keeps
// the first cause of the level in `failReason`.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace kl {

class FailCause : public Component {
 public:
  static constexpr std::string_view kCrashedOut = "You crashed out of health.";
  static constexpr std::string_view kRiver = "You fell in the river.";
  static constexpr std::string_view kLeftRoad = "You left the road.";
  static constexpr std::string_view kOffWorld = "You fell off the world.";
  static constexpr std::string_view kHazard = "You drove into a hazard.";  // a volume naming no cause
  static constexpr std::string_view kTimeUp = "The time ran out.";

  std::string cause{kHazard};
};

}  // namespace kl

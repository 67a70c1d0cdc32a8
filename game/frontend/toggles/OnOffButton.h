#pragma once
// A two-picture switch button (sound, quality): shows the state it was last given.
#include <string>

#include "platform/engine/Component.h"

namespace kl {

class OnOffButton : public Component {
 public:
  void On();
  void Off();

  std::string OnImage;
  std::string OffImage;
  bool state = false;
};

}  // namespace kl

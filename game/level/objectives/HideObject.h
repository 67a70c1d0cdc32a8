#pragma once
// Deactivates its object when an object of `tagName` reaches it.
#include <string>

#include "platform/engine/GameObject.h"

namespace kl {

class HideObject : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

  std::string tagName;
};

}  // namespace kl

#pragma once
// Removes its object for the rest of the scene when an object of `tagName` reaches it.
#include <string>

#include "platform/engine/GameObject.h"

namespace kl {

class DestroyObject : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

  std::string tagName;
};

}  // namespace kl

#pragma once
// One task of a level (a checkpoint, a parking spot); the manager marks it done.
#include <string>

#include "platform/engine/Component.h"

namespace kl {

class Task : public Component {
 public:
  bool isComplete = false;
  int Points = 0;
  int Earning = 0;
  std::string name;
  std::string taskDescription;
};

}  // namespace kl

#pragma once
// The bus's camera views: ChangeCamera (the on-screen camera button) steps to the next
// of `Cameras`, wrapping to the first, and leaves only that one switched on.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;

class Bus : public Component {
 public:
  std::vector<Ref<GameObject>> Cameras;
  int selectedCamera = 0;
  Ref<GameManager> gameManager;  // kept for the scene's wiring; not read

  void ChangeCamera();
  void setArrayFalse(const std::vector<Ref<GameObject>>& mArray);
};

}  // namespace kl

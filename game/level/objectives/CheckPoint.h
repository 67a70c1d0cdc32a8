#pragma once
// A checkpoint's trigger: one finished task when the vehicle drives in, then it is spent.
#include "game/level/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;

class CheckPoint : public Component {
 public:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  Ref<GameManager> gameManager;

 private:
  Ref<Task> task;
};

}  // namespace kl

#pragma once
// The economy reachable from any scene: the scene economy's twin (same counters, same
// operations), found or created on first use as "Economy Manager". It lives with its
// scene; after a scene change the next access finds or makes that scene's copy.
#include "game/progress/GameEconomy.h"
#include "platform/engine/Ref.h"

namespace kl {

class EconomyManager : public GameEconomy {
 public:
  static constexpr const char* kObjectName = "Economy Manager";

  static EconomyManager* Instance();

  // The test-mode seed is written on creation rather than at the first frame, so a
  // payment made through a freshly created manager is not overwritten by it. Every
  // change starts from the stored value, so none needs the counters loaded first.
  void Awake() override;

 private:
  static Ref<EconomyManager> instance;
};

}  // namespace kl

#pragma once
// Turns Bullet's contact manifolds into OnTriggerEnter/Exit and OnCollisionEnter calls.
// Pairs are keyed by collider ids, so the order of callbacks is the same on every run.
// A pair is delivered only while both colliders are still in the world: once a callback
// deactivates an object, the calls still pending for it in this step are dropped.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

class btDispatcher;

namespace kl {

class Collider;

class ContactReporter {
 public:
  // Reads the contacts of the step that just ran and delivers what began and ended.
  void Report(btDispatcher& dispatcher);
  // A collider left the world: its trigger pairs end now (or right after the pair
  // being delivered, when this happens inside a callback).
  void Forget(Collider* c);
  // The world is going away: contacts end without callbacks.
  void Clear();

 private:
  using Key = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Collider* a = nullptr;  // lower id
    Collider* b = nullptr;
    bool trigger = false;
    Vec3 point;
    Vec3 normalOnB;  // points from b toward a
  };

  void Enter(const Pair& p);
  void Exit(const Pair& p);
  void FlushExits();

  std::map<Key, Pair> active_;
  std::vector<Pair> deferredExits_;
  bool delivering_ = false;
};

}  // namespace kl

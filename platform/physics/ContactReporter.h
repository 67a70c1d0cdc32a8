#pragma once
// Turns Bullet's contact manifolds into OnTriggerEnter/Exit and OnCollisionEnter calls.
// Pairs are keyed by collider ids, so the order of callbacks is the same on every run.
// A pair is delivered only while both colliders are still in the world: once a callback
// deactivates an object, the calls still pending for it in this step are dropped.
//
// A solid touch begins with the first step that has contact points. A car grinding along
// a wall bounces off and back and its manifold empties for a step or a few; counted step
// by step, one scrape would be a dozen collisions. So the pair is met again as a new
// collision only once it has gone kEndAfter seconds without points and comes back hard
// (at kGentleSpeed or more); drifting back onto the wall it scrapes within kForgetAfter
// is the same touch. For the same reason a moving collider touching still geometry goes
// on with its touch when it meets more still geometry that faces the same way (the next
// building in a row, flush with the last) or that it meets gently (the kerb it sinks
// onto as it grinds along the wall): that new pair begins without a callback. Nor is a
// moving collider settling gently onto still ground (an upright normal) a collision.
// Triggers push nothing apart, so their overlap does not flicker: a trigger pair ends in
// the first step without points (a car leaving a parking spot).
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
  static constexpr float kEndAfter = 0.2f;
  static constexpr float kForgetAfter = 0.5f;
  // Cosine of the widest angle between two faces that still read as one surface.
  static constexpr float kSameFace = 0.9f;
  // Closing speed (m/s, along the contact's normal) under which meeting a surface again,
  // or more still geometry during a touch, is part of that touch rather than a new impact.
  static constexpr float kGentleSpeed = 2.0f;
  // A moving collider settling onto still ground it drives on (a body riding low onto a
  // kerb's top) meets it along an upright normal at about no speed: that is no impact.
  static constexpr float kFloorUp = 0.7f;
  static constexpr float kSettleSpeed = 0.5f;

  // Reads the contacts of the step of `dt` seconds that just ran and delivers what began
  // and ended.
  void Report(btDispatcher& dispatcher, float dt);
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
    float apart = 0;  // seconds since the pair last had a contact point
  };

  static float Closing(const Pair& p);  // m/s at which the two meet along the normal
  bool ContinuesATouch(const Pair& p) const;
  static bool SettlesOntoFloor(const Pair& p);
  void Enter(const Pair& p);
  void Exit(const Pair& p);
  void FlushExits();

  std::map<Key, Pair> active_;
  std::vector<Pair> deferredExits_;
  bool delivering_ = false;
};

}  // namespace kl

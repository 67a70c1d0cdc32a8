#pragma once
// One traffic vehicle from the spawner's pool: which lane it follows, how far along,
// and whether a crash has taken it out of the traffic flow. The spawner moves it; this
// only watches its collisions.
#include <string_view>

#include "platform/engine/GameObject.h"

namespace kl {

class Rigidbody;

// Traffic is not tagged "Car": triggers meant for the player's vehicle (hand-overs,
// slow motion, pickups) must not fire for passing traffic. A crash into the player
// still costs health, since the vehicle's collision rule counts every collision.
inline constexpr std::string_view kTrafficTag = "Traffic";
inline constexpr std::string_view kRoadTag = "Road";

class TrafficCar : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override;

  int lane() const { return lane_; }            // index into the spawner's lanes
  int road() const { return road_; }            // the road of that lane
  int direction() const { return dir_; }        // +1 along its road, -1 back
  float along() const { return along_; }        // metres from the lane's start
  float speed() const { return speed_; }        // m/s this step
  float cruiseSpeed() const { return cruise_; }
  // Hit something while it was a real body: physics alone moves it from then on.
  bool wrecked() const { return wrecked_; }
  // A real body that collides and can be pushed, rather than a kinematic one.
  bool physical() const;
  Rigidbody* body() const { return body_; }

 private:
  friend class TrafficSpawner;
  Rigidbody* body_ = nullptr;  // on the same object, lives as long as this
  int lane_ = 0;
  int road_ = 0;
  int dir_ = 1;
  float along_ = 0;
  float speed_ = 0;
  float cruise_ = 0;
  float stopped_ = 0;  // seconds it has stood still
  bool wrecked_ = false;
};

}  // namespace kl

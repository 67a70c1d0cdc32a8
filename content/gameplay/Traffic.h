#pragma once
// The level's road traffic: one spawner that rides on the follow component the level
// manager points at the player's vehicle.
namespace kl {
class GameObject;
}

namespace kl::content {

// "Traffic Spawner" under `parent` (a root object when null), with its SmoothFollow
// and TrafficSpawner; assign the result to the manager's traffic spawner reference.
GameObject* BuildTrafficSpawner(GameObject* parent);

}  // namespace kl::content

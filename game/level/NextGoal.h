#pragma once
// The goal the player is on the way to: the map's first item that is no traffic, is
// active and whose task is not done (a checkpoint, the parking bay, the hand-over, the
// hose, the finish). The goal pointer turns to it and the task chip names it.
namespace kl {

class GameObject;
class Minimap;

GameObject* NextGoal(const Minimap& map);

}  // namespace kl

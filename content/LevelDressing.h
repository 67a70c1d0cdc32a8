#pragma once
// The world of one level, built from its data with the scenery kit: the road network
// (surfaces to drive on, markings, kerbs, pavements, junctions), the scenery placed one
// by one or in rows along a road, rivers with their bridges, and a backdrop of the
// level's kind of place out to where the fog hides the rest. What is still goes into
// the level's merged scenery; what is solid gets a collider.
#include <memory>
#include <string>

#include "content/LevelData.h"
#include "content/kit/RoadNetwork.h"
#include "platform/engine/GameObject.h"

namespace kl::content {

// Builds under `root`, with the merged drawing of its still scenery; returns the network
// for the level's traffic.
std::shared_ptr<const kit::RoadNetwork> BuildWorld(GameObject* root, const LevelData& data);

// Starts making every shipped level's world (its geometry, props and colliders' shapes)
// on a worker, so that building "Game Play" only turns them into objects. Without it
// each level's world is made the first time it is built, and kept for the run.
void PrepareLevelWorlds();

// Joins that worker (it finishes the level in hand); before the program's statics go.
// Worlds not made yet are made when first built.
void StopPreparingLevelWorlds();

// The kind of thing a backdrop spot of `place` gets (near a road or not) for a roll
// of the dice; empty for none.
std::string PickBackdrop(const std::string& place, bool nearRoad, int roll);

// The network of a level's roads, as the builder makes it.
kit::RoadNetwork NetworkOf(const LevelData& data);

}  // namespace kl::content

#pragma once
// The scenery kit: every model the levels place, generated in code. Sizes in metres;
// each stands on its origin and faces +Z (its front door, its open side).
#include <string_view>

#include "content/kit/Model.h"

namespace kl::content::kit {

class Models {
 public:
  // A building of a kind ("house", "terrace", "shop", "office", "tower", "warehouse",
  // "factory", "fire station", "burnt house"), `variant` picks colours and storeys.
  static Model Building(std::string_view kind, int variant);
  // The footprint a building of that kind takes (x across its front, z deep, y high).
  static Vec3 BuildingSize(std::string_view kind, int variant);
  static Model Tree(int variant);  // even: a leafy tree; odd: a pine
  static Model LampPost();         // arm and head over +Z (towards the road)
  static Model Fence(float length);  // along X, centred
  static Model ParkedCar(int variant);
  static Model Container(int variant);
  static Model Hedge(float length);
  static Model Bench();
  // Car park bays: `count` bays side by side along X, each 3 m by 5.5 m, marked in white.
  static Model Bays(int count);
  // Checkpoint arch over a road `width` wide: pillars, a beam and a glowing band.
  static Model Arch(float width);
  // Finish gate: chequered banner on two posts.
  static Model FinishGate(float width);
  // A parking goal: a glowing outline of the bay and a "P" post.
  static Model ParkingMarker(Vec3 size);
  // A column of light over a spot (hand-over points, the water point).
  static Model LightColumn(float radius, float height);
  // Flames of about `size`, centred on the origin's ground.
  static Model Flames(Vec3 size);
  // A river piece `length` along Z, `width` wide: water, sloped banks and reeds.
  static Model River(float length, float width);
  // A road block that costs health when hit: striped barrier boards and cones.
  static Model Obstacle(Vec3 size);
  // A fatal drop: a dark pit with striped warning posts round its edge.
  static Model Pit(Vec3 size);
  // A street light's pool of light on the ground, `radius` across.
  static Model Pool(float radius);
  // The ground: a square `size` across whose texture repeats every `tile` metres.
  static Model Ground(float size, float tile);
  // A bridge deck's sides over `length` along Z for a road `width` wide: railings and piers.
  static Model BridgeSides(float length, float width);
};

}  // namespace kl::content::kit

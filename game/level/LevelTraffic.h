#pragma once
// A level's traffic: its lanes, where the cars keep off and how busy the roads are,
// handed to the scene's spawner each time the level is switched on.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/traffic/TrafficLane.h"
#include "platform/traffic/TrafficSpawner.h"

namespace kl {

class LevelTraffic : public Component {
 public:
  void OnEnable() override;

  Ref<TrafficSpawner> spawner;
  std::vector<TrafficLane> lanes;
  std::vector<TrafficSpawner::KeepOut> keepOut;
  int cars = 8;
  float speed = 10;
};

}  // namespace kl

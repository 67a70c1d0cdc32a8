#pragma once
// The roads of a level as one network: centre lines with rounded bends, the junctions
// where a road's end meets another road's side, and what is built from them: the road
// surfaces with their lane markings, kerbs and pavements (cut open where a side road
// joins), the surfaces the physics drives on, and the lanes the traffic follows.
#include <optional>
#include <vector>

#include "content/kit/Model.h"
#include "content/kit/RoadPath.h"
#include "platform/traffic/TrafficLane.h"

namespace kl::content::kit {

struct RoadSpec {
  std::vector<Vec2> points;
  float width = 12;
  float radius = 0;    // of the bends; 0 picks 1.5 widths
  int lanes = 1;       // each way
  float pavement = 3;  // each side; 0 for none (a country road, a yard)
  // Each side past the pavement (or the edge): a drivable verge, so a wheel that slips
  // off the road is not yet off the course.
  float shoulder = 0;
  bool markings = true;
  float height = 0;    // of the surface: a raised deck over a river stays flat
};

// Road `road`'s start (`atEnd` false) or end lies on the side of road `onto`, `s` along it.
struct Junction {
  size_t road = 0;
  bool atEnd = false;
  size_t onto = 0;
  float s = 0;
  float side = 1;  // +1: it joins on the right of `onto`, -1 the left
};

using Lane = TrafficLane;

class RoadNetwork {
 public:
  // A stretch along a road, in metres from its start.
  struct Span {
    float from, to;
  };
  explicit RoadNetwork(std::vector<RoadSpec> roads);

  const std::vector<RoadSpec>& roads() const { return roads_; }
  const std::vector<RoadPath>& paths() const { return paths_; }
  const std::vector<Junction>& junctions() const { return junctions_; }
  // A road end that meets nothing within reach of another road's side, though it comes
  // near enough to look joined (a likely typo in the data): its index and which end.
  std::optional<Junction> FirstJunctionOnABend() const { return onBend_; }

  // Surfaces (Road material), markings, kerbs and pavements (palette).
  Model Surfaces() const;
  // Triangles of everything a wheel drives on: road surfaces, then pavements and shoulders.
  void DriveSurfaces(std::vector<Vec3>& vertices, std::vector<uint32_t>& indices, bool pavements) const;
  // Traffic lanes, both ways on every road, joined across the junctions.
  std::vector<Lane> Lanes() const;
  // Points along the right-hand lane of road `road`, start to end, every few metres.
  std::vector<Vec2> RightLane(size_t road) const;

  static constexpr float kKerbHeight = 0.15f;
  // A shoulder lies a little under the road, over the land drawn round it.
  static constexpr float kShoulderDrop = 0.015f;  // over a yard's paving at 3 cm under

 private:
  float TrimStart(size_t road) const;
  float TrimEnd(size_t road) const;
  // Whether road `road`'s pavement on `side` is open at `s` (a side road joins there).
  bool Open(size_t road, float side, float s) const;
  // Per road and direction, the indices of its lanes (one per lane each way).
  struct RoadLanes {
    std::vector<int> forward, backward;
  };
  Lane RoadLane(size_t road, float offset, bool forward) const;
  void Shoulder(Model& m, size_t road, Span part, float sideSign) const;
  // Turns onto and off road `j.onto` both ways for the side road of junction `j`.
  void JoinAt(const Junction& j, std::vector<Lane>& lanes, const std::vector<RoadLanes>& byRoad) const;

  std::vector<RoadSpec> roads_;
  std::vector<RoadPath> paths_;
  std::vector<Junction> junctions_;
  std::optional<Junction> onBend_;
};

}  // namespace kl::content::kit

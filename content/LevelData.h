#pragma once
// A level's designer values as read from its data file (content/levels/levelNN.json).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace kl::content {

struct RoadData {
  Vec2 from, to;  // x, z on the ground
  float width = 12;
};

// A volume placed on the level: centre, full extents, turn about Y in degrees.
struct VolumeData {
  Vec3 position;
  Vec3 size;
  float heading = 0;
};

struct TaskData {
  std::string type;  // "checkpoint" or "parking"
  std::string name;
  Vec3 position;
  Vec3 size{10, 4, 2};
  float heading = 0;  // degrees about Y
};

struct HazardData {
  std::string type;  // "fatal" (fails the level) or "obstacle" (solid, costs health)
  VolumeData volume;
};

struct PickupData {
  std::string type = "coin";  // "coin", "fuel", "boost" or "repair"
  Vec3 position;
};

struct BarrierData {
  Vec3 position;  // the middle of the road at the barrier
  float heading = 0;
  float width = 14;  // the arm spans the road
};

// The fire-fighting hand-overs: the vehicle stops at the character point, the
// firefighter walks to the water point and sprays the fire with the hose. A level
// may send the firefighter to a finish line instead of a fire.
struct HandOverData {
  VolumeData characterPoint;
  std::optional<Vec3> waterPoint;
  std::optional<VolumeData> fire;
  std::optional<VolumeData> finish;
};

struct LevelData {
  std::string instruction;
  float timeLimit = 0;
  int health = 0;
  Vec3 startPosition;
  float startHeading = 0;
  std::vector<RoadData> roads;
  std::vector<TaskData> tasks;
  std::vector<HazardData> hazards;
  std::vector<PickupData> pickups;
  std::vector<BarrierData> barriers;
  std::vector<VolumeData> slowMotion;
  std::optional<HandOverData> handOver;

  // Whether the level ends through its progress bar rather than the manager's tasks.
  bool endsThroughProgressBar() const;
};

struct LevelParse {
  std::optional<LevelData> level;
  std::string error;  // "levelNN.json: field 'x': reason" when level is empty
};

// Validates every field; the error names the file and the field.
LevelParse ParseLevel(std::string_view json, std::string_view fileName);

// The shipped level files, in level order.
struct DataFile {
  std::string_view name;
  std::string_view text;
};
const std::vector<DataFile>& LevelFiles();
// Other data the program carries (the ad settings), by file name.
const std::vector<DataFile>& ResourceFiles();

}  // namespace kl::content

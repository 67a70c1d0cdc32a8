#pragma once
// A level's designer values as read from its data file (content/levels/levelNN.json).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/kit/RoadNetwork.h"
#include "platform/engine/Math.h"

namespace kl::content {

// A road's centre line through its points (x, z on the ground); its inner corners are
// rounded into arcs of `radius` (0: one and a half widths). Written "from"/"to" for a
// straight piece. A road whose end meets another road's side joins it at a junction.
struct RoadData {
  std::vector<Vec2> points;
  float width = 12;
  float radius = 0;
  int lanes = 1;        // each way
  float pavement = 3;   // each side; 0 for none
  float shoulder = 2;   // drivable verge past the pavement (or the edge), each side; by default
                        // only on roads without a pavement
  bool markings = true;
  Vec2 from() const { return points.empty() ? Vec2{} : points.front(); }
  Vec2 to() const { return points.empty() ? Vec2{} : points.back(); }
};

// One model of the scenery kit, placed on the ground. `length` sizes what runs along
// (fences, hedges) and counts bays (a car park).
struct SceneryData {
  std::string kind;
  Vec3 position;
  float heading = 0;
  int variant = 0;
  float length = 10;
};

// The same model repeated along one side of a road, facing it.
struct RowData {
  std::string kind;
  int road = 0;
  std::string side = "both";  // "left", "right" or "both" (of the road's direction)
  float from = 0, to = 0;     // metres along the road
  float spacing = 14;
  float setback = 6;          // from the pavement's outer edge to the model's front
  int variant = 0;
};

// A straight stretch of river: water between sloped banks; driving in fails the level.
// Where a road crosses it the road becomes a bridge.
struct RiverData {
  Vec2 from, to;
  float width = 16;
};

struct TrafficData {
  int cars = 8;        // at most this many about the player
  float speed = 10;    // m/s, their cruising speed
};

// A volume placed on the level: centre, full extents, turn about Y in degrees.
struct VolumeData {
  Vec3 position;
  Vec3 size;
  float heading = 0;
};

struct TaskData {
  std::string type;  // "checkpoint" or "parking"
  std::string marker = "arch";  // a checkpoint's look: "arch" over the road or a light "column"
  std::string name;
  Vec3 position;
  Vec3 size{10, 4, 2};
  float heading = 0;  // degrees about Y
};

struct HazardData {
  std::string type;  // "fatal" (fails the level) or "obstacle" (solid, costs health)
  VolumeData volume;
  std::string cause = "drop";  // a fatal volume's name: what the player fell into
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

// A paved strip off the roads (a yard, a short cut): driven on, but no traffic goes there.
struct YardData {
  Vec2 from, to;  // the middle of its two ends, on the ground
  float width = 10;
};

// A gate that only a forklift's fork lifts out of the way (see LiftGate).
struct LiftGateData {
  Vec3 position;  // the middle of its foot
  float heading = 0;
  float width = 10;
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

// The most seconds a clear may take for three stars and for two; 0: not set.
struct StarTimes {
  float three = 0, two = 0;
};

struct LevelData {
  std::string instruction;
  float timeLimit = 0;
  StarTimes stars;
  int health = 0;
  Vec3 startPosition;
  float startHeading = 0;
  std::string place = "town";  // what the level is: the ground and the default furniture
  std::string look;            // the mode it is designed in ("Nature" when empty)
  std::vector<RoadData> roads;  // the first is the player's route from the start
  std::vector<SceneryData> scenery;
  std::vector<RowData> rows;
  std::vector<RiverData> rivers;
  TrafficData traffic;
  std::vector<TaskData> tasks;
  std::vector<HazardData> hazards;
  std::vector<PickupData> pickups;
  std::vector<BarrierData> barriers;
  std::vector<YardData> yards;
  std::vector<LiftGateData> liftGates;
  std::vector<VolumeData> slowMotion;
  std::optional<HandOverData> handOver;

  // Whether the level ends through its progress bar rather than the manager's tasks.
  bool endsThroughProgressBar() const;
};

// The network's description of one road.
kit::RoadSpec ToSpec(const RoadData& road);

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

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

struct TaskData {
  std::string type;  // "checkpoint"
  std::string name;
  Vec3 position;
  Vec3 size{10, 4, 2};
  float heading = 0;  // degrees about Y
};

struct LevelData {
  std::string instruction;
  float timeLimit = 0;
  int health = 0;
  Vec3 startPosition;
  float startHeading = 0;
  std::vector<RoadData> roads;
  std::vector<TaskData> tasks;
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

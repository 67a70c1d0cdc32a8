#include "content/LevelData.h"

#include <nlohmann/json.hpp>

namespace kl::content {
namespace {

using nlohmann::json;

// Collects the first problem with its field path; later checks are skipped.
class Checker {
 public:
  explicit Checker(std::string_view file) : file_(file) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void Fail(const std::string& field, const std::string& why) {
    if (ok()) error_ = std::string(file_) + ": field '" + field + "': " + why;
  }

  const json* Get(const json& obj, const std::string& key, const std::string& path, bool required = true) {
    if (!ok()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Fail(path, "missing");
      return nullptr;
    }
    return &*it;
  }

  float Number(const json& obj, const std::string& key, const std::string& path, bool positive,
               std::optional<float> fallback = std::nullopt) {
    const json* v = Get(obj, key, path, !fallback);
    if (!v) return fallback.value_or(0);
    if (!v->is_number()) {
      Fail(path, "expected a number");
      return 0;
    }
    float f = v->get<float>();
    if (positive && !(f > 0)) Fail(path, "must be greater than 0");
    return f;
  }

  int Integer(const json& obj, const std::string& key, const std::string& path) {
    const json* v = Get(obj, key, path);
    if (!v) return 0;
    if (!v->is_number_integer()) {
      Fail(path, "expected a whole number");
      return 0;
    }
    int i = v->get<int>();
    if (i <= 0) Fail(path, "must be greater than 0");
    return i;
  }

  std::string String(const json& obj, const std::string& key, const std::string& path, bool required = true) {
    const json* v = Get(obj, key, path, required);
    if (!v) return {};
    if (!v->is_string()) {
      Fail(path, "expected text");
      return {};
    }
    return v->get<std::string>();
  }

  std::vector<float> Numbers(const json& obj, const std::string& key, const std::string& path,
                             size_t count, bool required = true) {
    const json* v = Get(obj, key, path, required);
    if (!v) return {};
    if (!v->is_array() || v->size() != count) {
      Fail(path, "expected " + std::to_string(count) + " numbers");
      return {};
    }
    std::vector<float> out;
    for (const auto& e : *v) {
      if (!e.is_number()) {
        Fail(path, "expected " + std::to_string(count) + " numbers");
        return {};
      }
      out.push_back(e.get<float>());
    }
    return out;
  }

  const json* Array(const json& obj, const std::string& key, const std::string& path, bool required) {
    const json* v = Get(obj, key, path, required);
    if (v && !v->is_array()) {
      Fail(path, "expected a list");
      return nullptr;
    }
    return v;
  }

 private:
  std::string_view file_;
  std::string error_;
};

Vec3 ToVec3(const std::vector<float>& v) { return v.size() == 3 ? Vec3{v[0], v[1], v[2]} : Vec3{}; }
Vec2 ToVec2(const std::vector<float>& v) { return v.size() == 2 ? Vec2{v[0], v[1]} : Vec2{}; }

}  // namespace

LevelParse ParseLevel(std::string_view text, std::string_view fileName) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object())
    return {std::nullopt, std::string(fileName) + ": not a JSON object"};
  Checker c(fileName);
  LevelData level;
  level.instruction = c.String(root, "instruction", "instruction");
  level.timeLimit = c.Number(root, "timeLimit", "timeLimit", true);
  level.health = c.Integer(root, "health", "health");
  if (const json* start = c.Get(root, "start", "start")) {
    if (!start->is_object()) c.Fail("start", "expected an object");
    else {
      level.startPosition = ToVec3(c.Numbers(*start, "position", "start.position", 3));
      level.startHeading = c.Number(*start, "heading", "start.heading", false, 0.0f);
    }
  }
  if (const json* roads = c.Array(root, "roads", "roads", false)) {
    for (size_t i = 0; i < roads->size() && c.ok(); ++i) {
      std::string at = "roads[" + std::to_string(i) + "]";
      const json& r = (*roads)[i];
      if (!r.is_object()) {
        c.Fail(at, "expected an object");
        break;
      }
      RoadData road;
      road.from = ToVec2(c.Numbers(r, "from", at + ".from", 2));
      road.to = ToVec2(c.Numbers(r, "to", at + ".to", 2));
      road.width = c.Number(r, "width", at + ".width", true, 12.0f);
      level.roads.push_back(road);
    }
  }
  if (const json* tasks = c.Array(root, "tasks", "tasks", true)) {
    for (size_t i = 0; i < tasks->size() && c.ok(); ++i) {
      std::string at = "tasks[" + std::to_string(i) + "]";
      const json& t = (*tasks)[i];
      if (!t.is_object()) {
        c.Fail(at, "expected an object");
        break;
      }
      TaskData task;
      task.type = c.String(t, "type", at + ".type");
      if (c.ok() && task.type != "checkpoint") c.Fail(at + ".type", "unknown task type '" + task.type + "'");
      task.name = c.String(t, "name", at + ".name", false);
      task.position = ToVec3(c.Numbers(t, "position", at + ".position", 3));
      if (t.contains("size")) task.size = ToVec3(c.Numbers(t, "size", at + ".size", 3));
      task.heading = c.Number(t, "heading", at + ".heading", false, 0.0f);
      level.tasks.push_back(task);
    }
  }
  if (!c.ok()) return {std::nullopt, c.error()};
  return {std::move(level), {}};
}

}  // namespace kl::content

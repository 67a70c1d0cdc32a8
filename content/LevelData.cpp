/*
 * Turns the JSON text of one level into a checked LevelData, or into a single error naming the
 * file and the field. ParseLevel runs one reader per section over the same root, all sharing one
 * Checker that keeps the first problem found. Once it holds an error its lookups return null, so
 * the remaining readers do next to nothing and ParseLevel can test the outcome at the end. Roads
 * are read before rows, which refer to them by index, and the checks that span sections come after
 * the readers. Rivers are finally repeated as fatal hazards, so that the hazard list covers them
 * too.
 */
#include "content/LevelData.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "content/kit/RoadNetwork.h"

#include <nlohmann/json.hpp>

namespace kl::content {
namespace {

// A pavement at least this wide is room enough past a road's edge: no shoulder by default.
constexpr float kPavementEnough = 1.5f;

// The largest number a level file may hold (metres, seconds, counts).
constexpr double kMaxMagnitude = 1e5;

using nlohmann::json;

// Collects the first problem with its field path; later checks are skipped.
class Checker {
 public:
  // Keeps only a view of the file name, so the text behind it must outlive the checker.
  explicit Checker(std::string_view file) : file_(file) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Keeps the first message and drops later ones. Callers can therefore go on with placeholder
  // values after a failure: a zero that then breaks a second rule cannot replace the real cause.
  void Fail(const std::string& field, const std::string& why) {
    if (ok()) error_ = std::string(file_) + ": field '" + field + "': " + why;
  }

  // Null means one of three things: an earlier failure, a missing required field (now failed), or
  // a missing optional one (no failure). Callers that must tell them apart ask ok(). The pointer
  // looks into `obj` and is valid only as long as that is.
  const json* Get(const json& obj, const std::string& key, const std::string& path, bool required = true) {
    if (!ok()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Fail(path, "missing");
      return nullptr;
    }
    return &*it;
  }

  // Giving a fallback is what makes the field optional. The fallback is returned as it is, without
  // the sign or range checks, while a value that is present must pass them even when a fallback
  // exists.
  float Number(const json& obj, const std::string& key, const std::string& path, bool positive,
               std::optional<float> fallback = std::nullopt) {
    // `!fallback` asks whether a fallback was given, not whether it is zero, so 0.0f still makes
    // the field optional.
    const json* v = Get(obj, key, path, !fallback);
    if (!v) return fallback.value_or(0);
    if (!v->is_number()) {
      Fail(path, "expected a number");
      return 0;
    }
    const float f = InRange(*v, path);
    if (positive && !(f > 0)) Fail(path, "must be greater than 0");
    return f;
  }

  // Every number of a level is a size, a place or a time within a few kilometres or
  // hours: a larger one (or one too large for a float) is a fault in the file, and would
  // overflow the lengths and areas worked out from it.
  float InRange(const json& v, const std::string& path) {
    const double d = v.get<double>();
    // Tested as a double, before narrowing to float. The limit itself is allowed: 100000 passes
    // and 100001 fails, and so does -100001.
    if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) {
      Fail(path, "out of range");
      return 0;
    }
    return static_cast<float>(d);
  }

  // A required count of at least 1. The JSON type must be an integer, so 3.0 is refused although
  // its value is whole.
  int Integer(const json& obj, const std::string& key, const std::string& path) {
    const json* v = Get(obj, key, path);
    if (!v) return 0;
    if (!v->is_number_integer()) {
      Fail(path, "expected a whole number");
      return 0;
    }
    // Read as a double so that an integer too large for int is refused by the limit below instead
    // of wrapping in the cast.
    const double d = v->get<double>();
    if (!(d > 0) || d > kMaxMagnitude) {
      Fail(path, d > 0 ? "out of range" : "must be greater than 0");
      return 0;
    }
    return static_cast<int>(d);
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

  // Gives exactly `count` values or, when the field is absent or malformed, an empty list. A
  // number out of range fails the file but still takes its place as 0, so the length holds.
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
      out.push_back(InRange(e, path));
    }
    return out;
  }

  // Null for an absent list as well as a wrong type; only the latter, or absence when required, is
  // a failure.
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

// An empty list from a failed or absent read becomes the zero vector, so readers can convert
// without checking first.
Vec3 ToVec3(const std::vector<float>& v) { return v.size() == 3 ? Vec3{v[0], v[1], v[2]} : Vec3{}; }
Vec2 ToVec2(const std::vector<float>& v) { return v.size() == 2 ? Vec2{v[0], v[1]} : Vec2{}; }

// Kinds the scenery kit can build.
bool KnownKind(const std::string& kind) {
  // A kind missing from this list is refused in both scenery and rows, so a new model has to be
  // named here before a level can use it.
  static const char* const kKinds[] = {"house", "terrace", "shop", "office", "tower", "warehouse", "factory",
                                       "fire station", "burnt house", "tree", "pine", "lamp", "fence", "hedge",
                                       "bench", "parked car", "container", "car park"};
  for (const char* k : kKinds)
    if (kind == k) return true;
  return false;
}

bool OneOf(const std::string& value, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed)
    if (value == a) return true;
  return false;
}

// Calls read(entry, "key[i]") for each object of an optional list.
template <class F>
void EachEntry(Checker& c, const json& root, const std::string& key, F read) {
  const json* list = c.Array(root, key, key, false);
  if (!list) return;
  // Stops at the first failing entry, so `read` is never called with an error already set and can
  // push its item without asking.
  for (size_t i = 0; i < list->size() && c.ok(); ++i) {
    std::string at = key + "[" + std::to_string(i) + "]";
    const json& e = (*list)[i];
    if (!e.is_object()) {
      c.Fail(at, "expected an object");
      return;
    }
    read(e, at);
  }
}

// An optional object field; nullptr when absent or not an object (then failed).
const json* Object(Checker& c, const json& obj, const std::string& key, const std::string& path, bool required) {
  const json* v = c.Get(obj, key, path, required);
  if (v && !v->is_object()) {
    c.Fail(path, "expected an object");
    return nullptr;
  }
  return v;
}

// The size may be left out, and then the fallback is taken unchecked. Once given, all three
// extents must be above zero: {4, 0, 4} fails.
Vec3 PositiveSize(Checker& c, const json& obj, const std::string& path, Vec3 fallback) {
  if (!obj.contains("size")) return fallback;
  Vec3 size = ToVec3(c.Numbers(obj, "size", path + ".size", 3));
  if (c.ok() && !(size.x > 0 && size.y > 0 && size.z > 0)) c.Fail(path + ".size", "must be greater than 0");
  return size;
}

VolumeData Volume(Checker& c, const json& obj, const std::string& path, Vec3 defaultSize) {
  VolumeData v;
  v.position = ToVec3(c.Numbers(obj, "position", path + ".position", 3));
  v.size = PositiveSize(c, obj, path, defaultSize);
  v.heading = c.Number(obj, "heading", path + ".heading", false, 0.0f);
  return v;
}

// The whole section is optional, but once present it needs a character point and exactly one
// ending: a fire together with its water point, or a finish.
void ReadHandOver(Checker& c, const json& root, LevelData& level) {
  const json* h = Object(c, root, "handOver", "handOver", false);
  if (!h) return;
  HandOverData data;
  if (const json* point = Object(c, *h, "characterPoint", "handOver.characterPoint", true))
    data.characterPoint = Volume(c, *point, "handOver.characterPoint", {8, 4, 8});
  // Tested with contains() because the optional must stay empty when the field is absent;
  // converting an empty list would store a point at the origin.
  if (h->contains("waterPoint"))
    data.waterPoint = ToVec3(c.Numbers(*h, "waterPoint", "handOver.waterPoint", 3));
  if (const json* fire = Object(c, *h, "fire", "handOver.fire", false))
    data.fire = Volume(c, *fire, "handOver.fire", {6, 4, 6});
  if (const json* finish = Object(c, *h, "finish", "handOver.finish", false))
    data.finish = Volume(c, *finish, "handOver.finish", {6, 4, 2});
  // After a failed read an optional may be empty for that reason alone, so the pairing rules below
  // are judged only on a section that was read in full.
  if (!c.ok()) return;
  // Water point and fire come as a pair, and the error names the absent half: a fire without a
  // water point reports handOver.waterPoint as missing.
  if (data.waterPoint.has_value() != data.fire.has_value())
    c.Fail(data.fire ? "handOver.waterPoint" : "handOver.fire", "missing");
  else if (!data.fire && !data.finish)
    c.Fail("handOver", "needs a fire or a finish for the firefighter");
  else if (data.fire && data.finish)
    c.Fail("handOver.finish", "a firefighter has either a fire or a finish");
  level.handOver = data;
}

// A road's end that comes to another road's side on a bend cannot be joined cleanly.
void CheckJunctions(Checker& c, const LevelData& level) {
  // The network is built here only to be asked about its junctions, then dropped. Specs go in the
  // order of level.roads, which lets the message use the reported indices as roads[i].
  std::vector<kit::RoadSpec> specs;
  for (const RoadData& r : level.roads) specs.push_back(ToSpec(r));
  kit::RoadNetwork network(std::move(specs));
  if (auto bad = network.FirstJunctionOnABend())
    c.Fail("roads[" + std::to_string(bad->road) + "].points",
           std::string("its ") + (bad->atEnd ? "end" : "start") + " meets roads[" + std::to_string(bad->onto) +
               "] on a bend; join on a straight part");
}

void ReadRoads(Checker& c, const json& root, LevelData& level) {
  EachEntry(c, root, "roads", [&](const json& r, const std::string& at) {
    RoadData road;
    // "points" wins when a road has both forms; "from" and "to" are then not read at all.
    if (r.contains("points")) {
      const json* points = c.Array(r, "points", at + ".points", true);
      if (points && points->size() < 2) c.Fail(at + ".points", "a road needs two or more points");
      for (size_t i = 0; points && c.ok() && i < points->size(); ++i) {
        const json& p = (*points)[i];
        // Each point must be a pair, x then z. The shape is tested before p[0] and p[1] are passed
        // on as numbers.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
          c.Fail(at + ".points[" + std::to_string(i) + "]", "expected 2 numbers");
          break;
        }
        const std::string where = at + ".points[" + std::to_string(i) + "]";
        road.points.push_back({c.InRange(p[0], where), c.InRange(p[1], where)});
      }
    } else {
      road.points.push_back(ToVec2(c.Numbers(r, "from", at + ".from", 2)));
      road.points.push_back(ToVec2(c.Numbers(r, "to", at + ".to", 2)));
    }
    // Neighbouring points must be at least 1 m apart, compared as squares to save the root. (0, 0)
    // and (0.6, 0.6) give 0.72 and fail; (0, 0) and (1, 0) give 1 and pass. Points that are not
    // neighbours are not compared.
    for (size_t i = 1; c.ok() && i < road.points.size(); ++i) {
      const Vec2 d = road.points[i] - road.points[i - 1];
      if (!(d.x * d.x + d.y * d.y >= 1)) c.Fail(at + ".points", "two points of a road lie on top of each other");
    }
    road.width = c.Number(r, "width", at + ".width", true, 12.0f);
    road.radius = c.Number(r, "radius", at + ".radius", false, 0.0f);
    if (c.ok() && road.radius < 0) c.Fail(at + ".radius", "must not be negative");
    // Integer has no fallback, so the field is read only when present and the struct's one lane
    // each way stands otherwise.
    if (r.contains("lanes")) road.lanes = c.Integer(r, "lanes", at + ".lanes");
    if (c.ok() && road.lanes > 3) c.Fail(at + ".lanes", "at most 3 each way");
    // Must be read before the shoulder, whose default depends on it: the default pavement of 3
    // gives no shoulder, while a pavement of 1 gives one of 2 m. A shoulder written in the file
    // overrides either.
    road.pavement = c.Number(r, "pavement", at + ".pavement", false, 3.0f);
    if (c.ok() && road.pavement < 0) c.Fail(at + ".pavement", "must not be negative");
    // A pavement already gives a slipped wheel room; a road without one gets a verge.
    road.shoulder = c.Number(r, "shoulder", at + ".shoulder", false, road.pavement >= kPavementEnough ? 0.0f : 2.0f);
    if (c.ok() && road.shoulder < 0) c.Fail(at + ".shoulder", "must not be negative");
    if (const json* m = c.Get(r, "markings", at + ".markings", false)) {
      if (!m->is_boolean()) c.Fail(at + ".markings", "expected true or false");
      else road.markings = m->get<bool>();
    }
    level.roads.push_back(road);
  });
}

void ReadScenery(Checker& c, const json& root, LevelData& level) {
  EachEntry(c, root, "scenery", [&](const json& e, const std::string& at) {
    SceneryData item;
    item.kind = c.String(e, "kind", at + ".kind");
    if (c.ok() && !KnownKind(item.kind)) c.Fail(at + ".kind", "unknown kind '" + item.kind + "'");
    const std::vector<float> p = c.Numbers(e, "position", at + ".position", 2);
    // The file gives x and z only; scenery stands at height 0.
    item.position = p.size() == 2 ? Vec3{p[0], 0, p[1]} : Vec3{};
    item.heading = c.Number(e, "heading", at + ".heading", false, 0.0f);
    // Any number is accepted and its fraction cut off, so 2.7 becomes variant 2.
    item.variant = static_cast<int>(c.Number(e, "variant", at + ".variant", false, 0.0f));
    item.length = c.Number(e, "length", at + ".length", true, 10.0f);
    level.scenery.push_back(item);
  });
}

void ReadRows(Checker& c, const json& root, LevelData& level) {
  EachEntry(c, root, "rows", [&](const json& e, const std::string& at) {
    RowData row;
    row.kind = c.String(e, "kind", at + ".kind");
    if (c.ok() && !KnownKind(row.kind)) c.Fail(at + ".kind", "unknown kind '" + row.kind + "'");
    // An index into level.roads, 0 when left out, so the roads must already be read. A level
    // without roads cannot have rows: even the default fails with "no road 0".
    row.road = static_cast<int>(c.Number(e, "road", at + ".road", false, 0.0f));
    if (c.ok() && (row.road < 0 || static_cast<size_t>(row.road) >= level.roads.size()))
      c.Fail(at + ".road", "no road " + std::to_string(row.road));
    if (e.contains("side")) row.side = c.String(e, "side", at + ".side");
    if (c.ok() && !OneOf(row.side, {"left", "right", "both"})) c.Fail(at + ".side", "left, right or both");
    row.from = c.Number(e, "from", at + ".from", false, 0.0f);
    // The default means "to the end of the road": it lies above the limit for numbers in a file,
    // which fallbacks skip, and the code that places rows cuts it to the path's length.
    row.to = c.Number(e, "to", at + ".to", false, 1e6f);
    // Must stay above zero, since rows are laid by a loop that advances by this distance and would
    // not end with a step of 0.
    row.spacing = c.Number(e, "spacing", at + ".spacing", true, 14.0f);
    row.setback = c.Number(e, "setback", at + ".setback", false, 6.0f);
    row.variant = static_cast<int>(c.Number(e, "variant", at + ".variant", false, 0.0f));
    level.rows.push_back(row);
  });
}

void ReadRivers(Checker& c, const json& root, LevelData& level) {
  EachEntry(c, root, "rivers", [&](const json& e, const std::string& at) {
    RiverData river;
    river.from = ToVec2(c.Numbers(e, "from", at + ".from", 2));
    river.to = ToVec2(c.Numbers(e, "to", at + ".to", 2));
    river.width = c.Number(e, "width", at + ".width", true, 16.0f);
    level.rivers.push_back(river);
  });
}

void ReadTasks(Checker& c, const json& root, LevelData& level) {
  // Kept outside the lambda so that it counts across the whole list; the second parking task is
  // the one that fails.
  int parkings = 0;
  EachEntry(c, root, "tasks", [&](const json& t, const std::string& at) {
    TaskData task;
    task.type = c.String(t, "type", at + ".type");
    if (c.ok() && !OneOf(task.type, {"checkpoint", "parking"}))
      c.Fail(at + ".type", "unknown task type '" + task.type + "'");
    if (task.type == "parking" && ++parkings > 1) c.Fail(at + ".type", "a level has one parking spot");
    if (t.contains("marker")) task.marker = c.String(t, "marker", at + ".marker");
    if (c.ok() && !OneOf(task.marker, {"arch", "column"})) c.Fail(at + ".marker", "arch or column");
    task.name = c.String(t, "name", at + ".name", false);
    task.position = ToVec3(c.Numbers(t, "position", at + ".position", 3));
    // The struct's own 10 x 4 x 2 serves as the fallback, so the default size is set in one place.
    task.size = PositiveSize(c, t, at, task.size);
    task.heading = c.Number(t, "heading", at + ".heading", false, 0.0f);
    level.tasks.push_back(task);
  });
}

void ReadHazards(Checker& c, const json& root, LevelData& level) {
  EachEntry(c, root, "hazards", [&](const json& h, const std::string& at) {
    HazardData hazard;
    hazard.type = c.String(h, "type", at + ".type");
    if (c.ok() && !OneOf(hazard.type, {"fatal", "obstacle"}))
      c.Fail(at + ".type", "unknown hazard type '" + hazard.type + "'");
    hazard.volume = Volume(c, h, at, {2, 2, 2});
    // Left out, the cause stays "drop"; only an empty text written in the file reaches the failure
    // below. The rule holds for obstacles as well as fatal volumes.
    if (h.contains("cause")) hazard.cause = c.String(h, "cause", at + ".cause");
    if (c.ok() && hazard.cause.empty()) c.Fail(at + ".cause", "must name what the player falls into");
    level.hazards.push_back(hazard);
  });
}

void ReadPickups(Checker& c, const json& root, LevelData& level) {
  EachEntry(c, root, "pickups", [&](const json& p, const std::string& at) {
    PickupData pickup;
    if (p.contains("type")) pickup.type = c.String(p, "type", at + ".type");
    if (c.ok() && !OneOf(pickup.type, {"coin", "fuel", "boost", "repair"}))
      c.Fail(at + ".type", "unknown pickup type '" + pickup.type + "'");
    pickup.position = ToVec3(c.Numbers(p, "position", at + ".position", 3));
    level.pickups.push_back(pickup);
  });
}

void ReadBarriers(Checker& c, const json& root, LevelData& level) {
  EachEntry(c, root, "barriers", [&](const json& b, const std::string& at) {
    BarrierData barrier;
    barrier.position = ToVec3(c.Numbers(b, "position", at + ".position", 3));
    barrier.heading = c.Number(b, "heading", at + ".heading", false, 0.0f);
    barrier.width = c.Number(b, "width", at + ".width", true, 14.0f);
    level.barriers.push_back(barrier);
  });
}

void ReadYards(Checker& c, const json& root, LevelData& level) {
  EachEntry(c, root, "yards", [&](const json& y, const std::string& at) {
    YardData yard;
    yard.from = ToVec2(c.Numbers(y, "from", at + ".from", 2));
    yard.to = ToVec2(c.Numbers(y, "to", at + ".to", 2));
    yard.width = c.Number(y, "width", at + ".width", true, 10.0f);
    // The strip's direction comes from its two ends, so they may not coincide. Only exact equality
    // is refused; there is no least length.
    if (c.ok() && yard.from.x == yard.to.x && yard.from.y == yard.to.y) c.Fail(at + ".to", "must differ from 'from'");
    level.yards.push_back(yard);
  });
}

void ReadLiftGates(Checker& c, const json& root, LevelData& level) {
  EachEntry(c, root, "liftGates", [&](const json& g, const std::string& at) {
    LiftGateData gate;
    gate.position = ToVec3(c.Numbers(g, "position", at + ".position", 3));
    gate.heading = c.Number(g, "heading", at + ".heading", false, 0.0f);
    gate.width = c.Number(g, "width", at + ".width", true, 10.0f);
    level.liftGates.push_back(gate);
  });
}

void ReadSlowMotion(Checker& c, const json& root, LevelData& level) {
  EachEntry(c, root, "slowMotion", [&](const json& s, const std::string& at) {
    // The default zone is 14 wide, 4 high and 2 deep, turned by its heading.
    level.slowMotion.push_back(Volume(c, s, at, {14, 4, 2}));
  });
}

// The level's own fields: what it asks, its clock, health, start, place and look.
void ReadHeader(Checker& c, const json& root, LevelData& level) {
  level.instruction = c.String(root, "instruction", "instruction");
  level.timeLimit = c.Number(root, "timeLimit", "timeLimit", true);
  level.health = c.Integer(root, "health", "health");
  // Without "stars" both times stay 0, which means not set. Once the object is there, both times
  // are required.
  if (const json* stars = c.Get(root, "stars", "stars", false); stars && !stars->is_object()) {
    c.Fail("stars", "expected an object");
  } else if (stars) {
    level.stars.three = c.Number(*stars, "three", "stars.three", true);
    level.stars.two = c.Number(*stars, "two", "stars.two", true);
    // Fewer seconds earn more stars, so the times must not decrease up to the time limit, read
    // earlier. With a limit of 90, 40 and 60 pass while 70 and 60 fail; equal times are allowed.
    if (c.ok() && !(level.stars.three <= level.stars.two && level.stars.two <= level.timeLimit))
      c.Fail("stars", "needs three <= two <= timeLimit");
  }
  if (const json* start = c.Get(root, "start", "start")) {
    if (!start->is_object()) c.Fail("start", "expected an object");
    else {
      level.startPosition = ToVec3(c.Numbers(*start, "position", "start.position", 3));
      level.startHeading = c.Number(*start, "heading", "start.heading", false, 0.0f);
    }
  }
  // Read only when present, because String returns an empty text for an absent field and would
  // wipe out the default "town".
  if (root.contains("place")) level.place = c.String(root, "place", "place");
  if (c.ok() && !OneOf(level.place, {"town", "suburb", "riverside", "industrial", "fire station", "highway", "city",
                                     "country", "park", "docks"}))
    c.Fail("place", "unknown place '" + level.place + "'");
  if (root.contains("look")) level.look = c.String(root, "look", "look");
  // An empty look is allowed and stays empty here.
  if (c.ok() && !level.look.empty() && !OneOf(level.look, {"Nature", "Snow", "Night"}))
    c.Fail("look", "unknown look '" + level.look + "' (Nature, Snow or Night)");
}

void ReadTraffic(Checker& c, const json& root, LevelData& level) {
  const json* t = Object(c, root, "traffic", "traffic", false);
  if (!t) return;
  // The fraction is cut off before the range test, so 30.9 counts as 30 and passes. Zero cars is
  // valid. When the whole section is absent, the defaults of TrafficData apply instead of these
  // fallbacks.
  level.traffic.cars = static_cast<int>(c.Number(*t, "cars", "traffic.cars", false, 8.0f));
  if (c.ok() && (level.traffic.cars < 0 || level.traffic.cars > 30)) c.Fail("traffic.cars", "0 to 30 cars");
  level.traffic.speed = c.Number(*t, "speed", "traffic.speed", true, 10.0f);
}

// What holds across sections: one progress bar, a goal, junctions on straight parts.
void CheckWhole(Checker& c, const LevelData& level) {
  const bool parking = std::any_of(level.tasks.begin(), level.tasks.end(),
                                   [](const TaskData& t) { return t.type == "parking"; });
  if (c.ok() && level.handOver && level.handOver->fire && parking)
    c.Fail("handOver.fire", "a level has one progress bar: a parking spot or a fire");
  // An empty task list is fine as long as there is a hand-over, which counts as the goal.
  if (c.ok() && level.tasks.empty() && !level.handOver) c.Fail("tasks", "a level needs a goal");
  // Comes last and only without errors, so the network is never built from half-read roads or from
  // points lying on top of each other.
  if (c.ok()) CheckJunctions(c, level);
}

// A river is a fatal volume like any other: the level reads it with its hazards.
void AddRiverHazards(LevelData& level) {
  for (const RiverData& r : level.rivers) {
    const Vec2 d = r.to - r.from;
    // The box's long side is its z extent, and the atan2(x, z) heading turns +Z onto the river's
    // direction. From (0, 0) to (30, 40) gives a length of 50, a centre of (15, 20) and a heading
    // of about 36.9 degrees. In height, -0.8 with an extent of 2.4 spans -2.0 to 0.4.
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // From the river bed to above a car's floor on the grass, but under it on a bridge.
    HazardData river{"fatal", {{(r.from.x + r.to.x) / 2, -0.8f, (r.from.y + r.to.y) / 2}, {r.width, 2.4f, length},
                               std::atan2(d.x, d.y) * kRad2Deg},
                     "river"};
    level.hazards.push_back(river);
  }
}

}  // namespace

// Both the junction check here and the network the world is built from go through this copy, so
// they judge the same roads. A field added to both structs has to be copied here as well, or the
// network keeps its default.
kit::RoadSpec ToSpec(const RoadData& r) {
  kit::RoadSpec s;
  s.points = r.points;
  s.width = r.width;
  s.radius = r.radius;
  s.lanes = r.lanes;
  s.pavement = r.pavement;
  s.shoulder = r.shoulder;
  s.markings = r.markings;
  return s;
}

// True for a fire or a parking spot; a hand-over that ends at a finish does not count. CheckWhole
// refuses a level with both, so one bar is enough.
bool LevelData::endsThroughProgressBar() const {
  if (handOver && handOver->fire) return true;
  for (const TaskData& t : tasks)
    if (t.type == "parking") return true;
  return false;
}

LevelParse ParseLevel(std::string_view text, std::string_view fileName) {
  // The last argument turns exceptions off: bad syntax gives a discarded value, tested next,
  // instead of a throw.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object())
    return {std::nullopt, std::string(fileName) + ": not a JSON object"};
  Checker c(fileName);
  LevelData level;
  ReadHeader(c, root, level);
  ReadRoads(c, root, level);
  ReadScenery(c, root, level);
  ReadRows(c, root, level);
  ReadRivers(c, root, level);
  ReadTraffic(c, root, level);
  // EachEntry treats every list as optional, so the presence of "tasks" is demanded here. An empty
  // list passes this line and is left to CheckWhole, which accepts it only with a hand-over.
  if (c.ok() && !c.Array(root, "tasks", "tasks", true)) return {std::nullopt, c.error()};
  ReadTasks(c, root, level);
  ReadHazards(c, root, level);
  ReadPickups(c, root, level);
  ReadBarriers(c, root, level);
  ReadYards(c, root, level);
  ReadLiftGates(c, root, level);
  ReadSlowMotion(c, root, level);
  ReadHandOver(c, root, level);
  CheckWhole(c, level);
  // Added after the file's own hazards, so those keep the indices they have in the file.
  AddRiverHazards(level);
  // One test covers all the readers, since the first error is kept. A level filled in part, with
  // placeholder zeros, is thrown away here and never reaches the caller.
  if (!c.ok()) return {std::nullopt, c.error()};
  return {std::move(level), {}};
}

}  // namespace kl::content

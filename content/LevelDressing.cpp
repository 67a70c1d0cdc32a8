#include "content/LevelDressing.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/LevelBuilder.h"
#include "content/kit/LevelScenery.h"
#include "content/kit/Models.h"
#include "platform/minimap/MapRoads.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/LightSource.h"
#include "platform/traffic/TrafficCar.h"

namespace kl::content {
namespace {

using kit::Model;
using kit::Models;

constexpr float kBackdropStep = 28;     // metres between backdrop spots
// How far out from the roads the backdrop goes: to where the fog has closed in at
// Medium quality; more would be drawn, shaded and hidden for nothing.
constexpr float kBackdropReach = 120;
constexpr float kClearOfRoads = 9;      // backdrop keeps this far from a pavement's edge
constexpr float kBackdropNear = 45;     // nearer than this to a road, a spot gets the near odds

// Models are the same for every level and every load: built once per run. The levels'
// plans are made on a worker in the window, so the cache is shared under a lock.
class ModelCache {
 public:
  std::shared_ptr<const Model> Get(const std::string& key, const std::function<Model()>& make) {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    return cache_[key] = std::make_shared<const Model>(make());
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const Model>> cache_;
};

ModelCache& Cache();

std::shared_ptr<const Model> Shared(const std::string& key, const std::function<Model()>& make) {
  return Cache().Get(key, make);
}

std::shared_ptr<const Model> KindModel(const std::string& kind, int variant, float length) {
  const std::string key = kind + "/" + std::to_string(variant) + "/" + std::to_string(static_cast<int>(length * 10));
  return Shared(key, [&] {
    if (kind == "tree") return Models::Tree(variant * 2);
    if (kind == "pine") return Models::Tree(variant * 2 + 1);
    if (kind == "lamp") return Models::LampPost();
    if (kind == "fence") return Models::Fence(length);
    if (kind == "hedge") return Models::Hedge(length);
    if (kind == "bench") return Models::Bench();
    if (kind == "parked car") return Models::ParkedCar(variant);
    if (kind == "container") return Models::Container(variant);
    if (kind == "car park") return Models::Bays(std::max(1, static_cast<int>(length)));
    return Models::Building(kind, variant);
  });
}

bool IsBuilding(const std::string& kind) {
  return kind == "house" || kind == "terrace" || kind == "shop" || kind == "office" || kind == "tower" ||
         kind == "warehouse" || kind == "factory" || kind == "fire station" || kind == "burnt house";
}

// The solid part of a model, in its own space: centre and size; none for flat ones.
bool SolidOf(const std::string& kind, int variant, float length, Vec3& centre, Vec3& size) {
  if (IsBuilding(kind)) {
    size = Models::BuildingSize(kind, variant);
    centre = {0, size.y * 0.5f, 0};
    return true;
  }
  if (kind == "tree" || kind == "pine") size = {0.6f, 3, 0.6f};
  else if (kind == "lamp") size = {0.3f, 6, 0.3f};
  else if (kind == "fence") size = {length, 1.2f, 0.2f};
  else if (kind == "hedge") size = {length, 1.2f, 1.0f};
  else if (kind == "parked car") size = {1.8f, 1.5f, 4.2f};
  else if (kind == "container") size = {2.5f, 2.6f, 6.1f};
  else return false;
  centre = {0, size.y * 0.5f, 0};
  return true;
}

// How deep a model is from its front, so a row stands back from the road by its face.
float DepthOf(const std::string& kind, int variant) {
  if (IsBuilding(kind)) return Models::BuildingSize(kind, variant).z;
  if (kind == "container") return 2.5f;
  if (kind == "parked car") return 1.8f;
  return 1;
}

Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

// A sodium lamp's warm light, brighter than white so the tarmac under it reads lit.
constexpr Vec3 kStreetLightColor{2.1f, 1.5f, 0.8f};
constexpr float kStreetLightRange = 16;

// What the backdrop of each kind of place is made of, near the roads and far from them:
// of every ten spots, how many get each kind ("" leaves the spot empty).
struct Odds {
  const char* kind;
  int tenths;
};
struct BackdropOdds {
  std::vector<const char*> places;
  std::vector<Odds> near, far;
};
const std::vector<BackdropOdds>& BackdropTable() {
  static const std::vector<BackdropOdds> table = {
      {{"city"}, {{"tower", 5}, {"office", 3}, {"shop", 2}}, {{"tower", 7}, {"office", 3}}},
      {{"industrial", "docks"},
       {{"warehouse", 4}, {"factory", 2}, {"container", 3}, {"", 1}},
       {{"warehouse", 5}, {"factory", 2}, {"pine", 3}}},
      {{"town", "fire station"},
       {{"house", 4}, {"terrace", 2}, {"shop", 2}, {"tree", 2}},
       {{"house", 4}, {"tree", 3}, {"office", 3}}},
      {{"suburb"}, {{"house", 6}, {"tree", 4}}, {{"house", 4}, {"tree", 6}}},
      {{"highway"}, {{"pine", 3}, {"tree", 2}, {"", 5}}, {{"pine", 6}, {"tree", 2}, {"", 2}}},
  };
  return table;
}
// Country, park and riverside: woods and the odd farm house away from the road.
const BackdropOdds kWoods{{}, {{"tree", 5}, {"pine", 3}, {"", 2}}, {{"tree", 5}, {"pine", 3}, {"house", 1}, {"", 1}}};

}  // namespace

std::string PickBackdrop(const std::string& place, bool nearRoad, int roll) {
  const BackdropOdds* odds = &kWoods;
  for (const BackdropOdds& o : BackdropTable())
    if (std::find(o.places.begin(), o.places.end(), place) != o.places.end()) odds = &o;
  int r = roll % 10;
  for (const Odds& o : nearRoad ? odds->near : odds->far) {
    if (r < o.tenths) return o.kind;
    r -= o.tenths;
  }
  return "";
}

namespace {

// What a level's world is made of, worked out from its data alone (no scene objects),
// so it can be made once per run, off the main thread in the window, and only turned
// into objects when "Game Play" is built.
struct WorldPlan {
  std::shared_ptr<kit::RoadNetwork> network;
  kit::SceneryBatch batch;
  std::vector<MapRoads::Segment> segments;
  struct Surface {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
  };
  std::vector<Surface> surfaces;
  // A row's solids as one: scraping along a fence or shop fronts is one touch, not one a panel.
  std::vector<Surface> walls;
  // Street lights and solid props, in the order they are made.
  struct Thing {
    bool lamp = false;
    std::string kind;  // a solid's object name
    Vec3 at;
    float heading = 0;
    Vec3 centre, size;  // a solid's box
  };
  std::vector<Thing> things;
};

class World {
 public:
  World(const LevelData& data, WorldPlan& plan) : data_(data), plan_(plan) {
    plan_.network = std::make_shared<kit::RoadNetwork>(NetworkOf(data));
    network_ = plan_.network;
  }

  void Plan() {
    Roads();
    Rivers();
    for (const SceneryData& s : data_.scenery) Place(s.kind, s.position, s.heading, s.variant, s.length, true);
    for (const RowData& r : data_.rows) Row(r);
    Backdrop();
  }

 private:
  void Roads() {
    plan_.batch.Add(std::make_shared<const Model>(network_->Surfaces()), Mat4::Identity(), false);
    // The minimap draws the roads' centre lines.
    for (const kit::RoadSpec& road : network_->roads())
      for (size_t i = 1; i < road.points.size(); ++i)
        plan_.segments.push_back({{road.points[i - 1].x, road.height, road.points[i - 1].y},
                                  {road.points[i].x, road.height, road.points[i].y},
                                  road.width});
    for (bool pavements : {false, true}) {
      WorldPlan::Surface surface;
      network_->DriveSurfaces(surface.vertices, surface.indices, pavements);
      if (surface.indices.empty()) continue;
      surface.name = pavements ? "Pavements" : "Road Surface";
      plan_.surfaces.push_back(std::move(surface));
    }
  }

  void Rivers() {
    for (size_t i = 0; i < data_.rivers.size(); ++i) {
      const RiverData& r = data_.rivers[i];
      const Vec2 d = r.to - r.from;
      const float length = kit::Length2(d);
      const float heading = std::atan2(d.x, d.y) * kRad2Deg;
      const Vec3 mid{(r.from.x + r.to.x) / 2, 0, (r.from.y + r.to.y) / 2};
      plan_.batch.Add(Shared("river/" + std::to_string(static_cast<int>(length)) + "/" + std::to_string(static_cast<int>(r.width)),
                                 [&] { return Models::River(length, r.width); }),
                          Mat4::TRS(mid, Quat::Euler({0, heading, 0}), Vec3::One()), false);
      // Where a road crosses, its deck gets railings and piers.
      const Vec2 along = kit::Normalize2(d);
      for (size_t k = 0; k < network_->paths().size(); ++k) {
        const kit::RoadPath& path = network_->paths()[k];
        for (size_t n = 1; n < path.samples().size(); ++n) {
          const Vec2 a = path.samples()[n - 1].position, b = path.samples()[n].position;
          Vec2 hit;
          if (!Crossing(a, b, r.from, r.to, hit)) continue;
          const Vec2 dir = kit::Normalize2(b - a);
          const float sine = std::fabs(dir.x * along.y - dir.y * along.x);
          const float span = (r.width + 8) / std::max(sine, 0.3f);
          const float roadHeading = std::atan2(dir.x, dir.y) * kRad2Deg;
          const float width = data_.roads[k].width + 2 * (data_.roads[k].pavement + data_.roads[k].shoulder);
          plan_.batch.Add(Shared("bridge/" + std::to_string(static_cast<int>(span)) + "/" + std::to_string(static_cast<int>(width)),
                                     [&] { return Models::BridgeSides(span, width); }),
                              Mat4::TRS({hit.x, 0.15f, hit.y}, Quat::Euler({0, roadHeading, 0}), Vec3::One()));
          // Its railings hold: a slip on the bridge scrapes them rather than drops into the river.
          const Vec2 across = kit::RoadPath::Right(dir) * (width * 0.5f + 0.3f);
          for (float side : {-1.0f, 1.0f}) {
            WorldPlan::Thing railing;
            railing.kind = "Bridge Railing";
            railing.at = {hit.x + across.x * side, 0.15f, hit.y + across.y * side};
            railing.heading = roadHeading;
            railing.centre = {0, 0.4f, 0};
            railing.size = {0.6f, 0.9f, span};
            plan_.things.push_back(std::move(railing));
          }
        }
      }
    }
  }

  static bool Crossing(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2& hit) {
    const Vec2 r = b - a, s = d - c;
    const float denom = r.x * s.y - r.y * s.x;
    if (std::fabs(denom) < 1e-6f) return false;
    const Vec2 ac = c - a;
    const float t = (ac.x * s.y - ac.y * s.x) / denom, u = (ac.x * r.y - ac.y * r.x) / denom;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    hit = a + r * t;
    return true;
  }

  // How far a ground point is from the nearest pavement edge (negative: on a road).
  float ClearanceFromRoads(Vec2 p) const {
    float best = 1e9f;
    for (size_t k = 0; k < network_->paths().size(); ++k) {
      float s = 0, across = 0;
      network_->paths()[k].Project(p, s, across);
      const kit::PathSample at = network_->paths()[k].At(s);
      const float d = kit::Length2(p - at.position);
      best = std::min(best, d - data_.roads[k].width * 0.5f - data_.roads[k].pavement - data_.roads[k].shoulder);
    }
    return best;
  }

  float ClearanceFromRivers(Vec2 p) const {
    float best = 1e9f;
    for (const RiverData& r : data_.rivers) {
      const Vec2 d = r.to - r.from;
      const float len = kit::Length2(d);
      const Vec2 dir = kit::Normalize2(d);
      const float t = std::clamp((p.x - r.from.x) * dir.x + (p.y - r.from.y) * dir.y, 0.0f, len);
      const Vec2 q = r.from + dir * t;
      best = std::min(best, kit::Length2(p - q) - r.width * 0.5f - 5);
    }
    return best;
  }

  // Goals, hand-overs and the start keep their ground free.
  bool NearGoal(Vec2 p, float margin) const {
    auto near = [&](Vec3 at, Vec3 size) {
      return std::fabs(p.x - at.x) < size.x * 0.5f + margin + 8 && std::fabs(p.y - at.z) < size.z * 0.5f + margin + 8;
    };
    for (const TaskData& t : data_.tasks)
      if (t.type == "parking" && near(t.position, t.size)) return true;
    // So do the yards, driven on off the roads.
    for (const YardData& y : data_.yards) {
      const Vec2 d = y.to - y.from;
      const float len = kit::Length2(d);
      const Vec2 dir = kit::Normalize2(d);
      const float t = std::clamp((p.x - y.from.x) * dir.x + (p.y - y.from.y) * dir.y, 0.0f, len);
      if (kit::Length2(p - (y.from + dir * t)) < y.width * 0.5f + margin + 2) return true;
    }
    if (data_.handOver) {
      const HandOverData& h = *data_.handOver;
      if (near(h.characterPoint.position, h.characterPoint.size)) return true;
      if (h.waterPoint && near(*h.waterPoint, {4, 4, 4})) return true;
      if (h.fire && near(h.fire->position, h.fire->size)) return true;
      if (h.finish && near(h.finish->position, h.finish->size)) return true;
    }
    return kit::Length2(p - Flat(data_.startPosition)) < margin + 6;
  }

  void Place(const std::string& kind, Vec3 at, float heading, int variant, float length, bool solid) {
    plan_.batch.Add(KindModel(kind, variant, length), Mat4::TRS(at, Quat::Euler({0, heading, 0}), Vec3::One()),
                    kind != "car park");
    if (kind == "lamp") {
      // Its light, under the head (over the lamp's +Z): the renderer lights the road
      // with those nearest the view, at night only.
      // A little further out than the head, so the pool falls on the road more than the pavement.
      const Vec3 over = at + Quat::Euler({0, heading, 0}) * Vec3{0, 0, 2.6f};
      WorldPlan::Thing lamp;
      lamp.lamp = true;
      lamp.at = {over.x, at.y + 5.4f, over.z};
      plan_.things.push_back(std::move(lamp));
    }
    WorldPlan::Thing thing;
    if (!solid || !SolidOf(kind, variant, length, thing.centre, thing.size)) return;
    thing.kind = kind;
    thing.at = at;
    thing.heading = heading;
    plan_.things.push_back(std::move(thing));
  }

  // Adds a box (in the model's space: centre and size, then turned and placed) to `wall`.
  static void AddBox(WorldPlan::Surface& wall, Vec3 at, float heading, Vec3 centre, Vec3 size) {
    const Quat turn = Quat::Euler({0, heading, 0});
    const auto base = static_cast<uint32_t>(wall.vertices.size());
    for (int k = 0; k < 8; ++k) {
      const Vec3 corner{centre.x + size.x * ((k & 1) ? 0.5f : -0.5f), centre.y + size.y * ((k & 2) ? 0.5f : -0.5f),
                        centre.z + size.z * ((k & 4) ? 0.5f : -0.5f)};
      wall.vertices.push_back(at + turn * corner);
    }
    static constexpr uint32_t kFaces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                            2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    for (uint32_t i : kFaces) wall.indices.push_back(base + i);
  }

  void Row(const RowData& r) {
    const kit::RoadPath& path = network_->paths().at(static_cast<size_t>(r.road));
    const RoadData& road = data_.roads[static_cast<size_t>(r.road)];
    const float to = std::min(r.to, path.length());
    // The row's solids are one collider: a car grinding along shop fronts or a fence
    // slides from one onto the next in one touch.
    WorldPlan::Surface wall;
    wall.name = r.kind == "fence" ? "Fence" : r.kind == "hedge" ? "Hedge" : "Row of " + r.kind;
    int n = 0;
    for (float s = std::max(r.from, 0.0f); s <= to; s += r.spacing, ++n) {
      const kit::PathSample p = path.At(s);
      for (float side : {1.0f, -1.0f}) {
        if ((r.side == "right" && side < 0) || (r.side == "left" && side > 0)) continue;
        const Vec2 right = kit::RoadPath::Right(p.direction) * side;
        // Set back from the shoulder's outer edge: nothing solid stands on the verge.
        float offset = road.width * 0.5f + road.pavement + road.shoulder + r.setback + DepthOf(r.kind, r.variant + n) * 0.5f;
        if (r.kind == "lamp")
          offset = road.shoulder > 0 ? road.width * 0.5f + road.pavement + road.shoulder + 0.4f
                                     : road.width * 0.5f + std::min(0.6f, std::max(road.pavement - 0.3f, 0.0f) + 0.6f);
        const Vec2 at = p.position + right * offset;
        // Not across another road, in a river or on a goal.
        const float footprint = r.kind == "lamp" ? 0.0f : DepthOf(r.kind, r.variant + n) * 0.5f;
        if (ClearanceFromOthers(at, static_cast<size_t>(r.road)) < footprint + 2) continue;
        if (ClearanceFromRivers(at) < footprint) continue;
        if (NearGoal(at, footprint)) continue;
        // Facing the road: its front (+Z) toward the road's side it stands on.
        const Vec2 face{-right.x, -right.y};
        float heading = std::atan2(face.x, face.y) * kRad2Deg;
        if (r.kind == "fence" || r.kind == "hedge") heading = std::atan2(p.direction.x, p.direction.y) * kRad2Deg + 90;
        Place(r.kind, {at.x, 0, at.y}, heading, r.variant + n, r.spacing, false);
        Vec3 centre, size;
        if (SolidOf(r.kind, r.variant + n, r.spacing, centre, size)) AddBox(wall, {at.x, 0, at.y}, heading, centre, size);
      }
    }
    if (!wall.indices.empty()) plan_.walls.push_back(std::move(wall));
  }

  float ClearanceFromOthers(Vec2 p, size_t except) const {
    float best = 1e9f;
    for (size_t k = 0; k < network_->paths().size(); ++k) {
      if (k == except) continue;
      float s = 0, across = 0;
      network_->paths()[k].Project(p, s, across);
      const float d = kit::Length2(p - network_->paths()[k].At(s).position);
      best = std::min(best, d - data_.roads[k].width * 0.5f - data_.roads[k].pavement - data_.roads[k].shoulder);
    }
    return best;
  }

  // Spots on a loose grid round the roads, each given the place's kind of thing, out to
  // where the fog closes in; nothing on the roads, rivers or goals.
  void Backdrop() {
    if (network_->paths().empty()) return;
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const kit::RoadPath& path : network_->paths())
      for (const kit::PathSample& p : path.samples()) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        minZ = std::min(minZ, p.position.y);
        maxZ = std::max(maxZ, p.position.y);
      }
    // A city stands on paving rather than grass; a yard or the docks on waste ground, bare
    // earth that reads as off the course next to their paved roads and verges.
    const std::string& place = data_.place;
    if ((place == "city" || place == "industrial" || place == "docks") && data_.rivers.empty()) {
      Model yard;
      const float m = 70;
      yard.Flat({minX - m, minZ - m}, {maxX + m, minZ - m}, {maxX + m, maxZ + m}, {minX - m, maxZ + m}, -0.03f,
                place == "city" ? kit::Paint::Pavement : kit::Paint::Dirt);
      plan_.batch.Add(std::make_shared<const Model>(std::move(yard)), Mat4::Identity(), false);
    }
    int n = 0;
    for (float z = minZ - kBackdropReach; z <= maxZ + kBackdropReach; z += kBackdropStep)
      for (float x = minX - kBackdropReach; x <= maxX + kBackdropReach; x += kBackdropStep, ++n) {
        const uint32_t h = static_cast<uint32_t>(n) * 2654435761u;
        const Vec2 p{x + static_cast<float>(h % 13) - 6, z + static_cast<float>((h >> 8) % 13) - 6};
        const float clear = ClearanceFromRoads(p);
        if (clear > kBackdropReach) continue;
        std::string kind = BackdropKind(clear, static_cast<int>(h >> 16));
        if (kind.empty()) continue;
        const float depth = DepthOf(kind, static_cast<int>(h % 7));
        if (clear < kClearOfRoads + depth || ClearanceFromRivers(p) < depth || NearGoal(p, depth + 4)) continue;
        const float heading = static_cast<float>((h >> 4) % 4) * 90;
        // Far ones are only seen: no colliders for them.
        Place(kind, {p.x, 0, p.y}, heading, static_cast<int>(h % 7), 10, clear < 40);
      }
  }

  std::string BackdropKind(float clear, int roll) const {
    return PickBackdrop(data_.place, clear < kBackdropNear, roll);
  }

  const LevelData& data_;
  WorldPlan& plan_;
  std::shared_ptr<kit::RoadNetwork> network_;
};

std::shared_ptr<const WorldPlan> MakePlan(const LevelData& data) {
  auto plan = std::make_shared<WorldPlan>();
  World(data, *plan).Plan();
  return plan;
}

// The shipped levels' plans, each made once per run: by the worker that Prepare starts,
// or by the first build that asks for it, whichever comes first; a build whose plan is
// being made waits for it. Made the same either way, so a run repeats exactly.
class PlanShelf {
 public:
  ~PlanShelf() { Stop(); }

  // The plan of the shipped level at `index`.
  std::shared_ptr<const WorldPlan> Get(size_t index) {
    const std::vector<LevelData>& levels = ShippedLevels();
    std::unique_lock lock(mutex_);
    if (entries_.size() < levels.size()) entries_.resize(levels.size());
    Entry& entry = entries_[index];
    if (!entry.plan && !entry.making) {
      entry.making = true;
      lock.unlock();
      std::shared_ptr<const WorldPlan> plan = MakePlan(levels[index]);
      lock.lock();
      entry.plan = std::move(plan);
      entry.making = false;
      made_.notify_all();
    }
    made_.wait(lock, [&] { return entry.plan != nullptr; });
    return entry.plan;
  }

  void Prepare() {
    std::lock_guard lock(mutex_);
    if (worker_.joinable()) return;
    worker_ = std::thread([this] {
      const size_t count = ShippedLevels().size();
      for (size_t i = 0; i < count && !Stopping(); ++i) Get(i);
    });
  }

  // The worker finishes the plan in hand and makes no more; a build still asking for a
  // plan makes its own. A later Prepare starts again where this one stopped.
  void Stop() {
    std::thread worker;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      worker = std::move(worker_);
    }
    if (worker.joinable()) worker.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }

 private:
  bool Stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
  }

  struct Entry {
    std::shared_ptr<const WorldPlan> plan;
    bool making = false;
  };
  std::mutex mutex_;
  std::condition_variable made_;
  std::vector<Entry> entries_;
  std::thread worker_;
  bool stopping_ = false;
};

// The worker and everything it writes have one owner, the cache declared first so that
// it outlives the shelf, whose end joins the worker. The level list is read before the
// owner is made, so it too outlives the worker.
struct Dressing {
  Dressing() { (void)ShippedLevels(); }
  ModelCache models;
  PlanShelf shelf;
};

Dressing& Owner() {
  static Dressing dressing;
  return dressing;
}

ModelCache& Cache() { return Owner().models; }
PlanShelf& Shelf() { return Owner().shelf; }

// The plan of `data`: the shelf's for a shipped level, a fresh one for any other.
std::shared_ptr<const WorldPlan> PlanFor(const LevelData& data) {
  const std::vector<LevelData>& levels = ShippedLevels();
  for (size_t i = 0; i < levels.size(); ++i)
    if (&levels[i] == &data) return Shelf().Get(i);
  return MakePlan(data);
}

}  // namespace

void PrepareLevelWorlds() { Shelf().Prepare(); }

void StopPreparingLevelWorlds() { Shelf().Stop(); }

kit::RoadNetwork NetworkOf(const LevelData& data) {
  std::vector<kit::RoadSpec> specs;
  for (const RoadData& r : data.roads) specs.push_back(ToSpec(r));
  return kit::RoadNetwork(std::move(specs));
}

std::shared_ptr<const kit::RoadNetwork> BuildWorld(GameObject* root, const LevelData& data) {
  const std::shared_ptr<const WorldPlan> plan = PlanFor(data);
  GameObject* parent = GameObject::Create("Scenery", root);
  kit::AddLevelScenery(root, plan->batch, data.look);
  root->AddComponent<MapRoads>()->segments = plan->segments;
  for (const WorldPlan::Surface& surface : plan->surfaces) {
    GameObject* o = GameObject::Create(surface.name, root);
    // Traffic ignores what it drives on; so does the player's damage rule below the body.
    o->setTag(std::string(kRoadTag));
    o->AddComponent<MeshCollider>()->SetTriangles(surface.vertices, surface.indices);
  }
  for (const WorldPlan::Surface& wall : plan->walls)
    GameObject::Create(wall.name, parent)->AddComponent<MeshCollider>()->SetTriangles(wall.vertices, wall.indices);
  for (const WorldPlan::Thing& thing : plan->things) {
    if (thing.lamp) {
      GameObject* lamp = GameObject::Create("Street Light", parent);
      lamp->transform().setPosition(thing.at);
      auto* light = lamp->AddComponent<LightSource>();
      light->color = kStreetLightColor;
      light->range = kStreetLightRange;
      continue;
    }
    GameObject* o = GameObject::Create(thing.kind, parent);
    o->transform().setPosition(thing.at);
    o->transform().setEulerAngles({0, thing.heading, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->setSize(thing.size);
    box->setCenter(thing.centre);
  }
  return plan->network;
}

}  // namespace kl::content

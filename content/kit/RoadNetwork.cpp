#include "content/kit/RoadNetwork.h"

#include <algorithm>
#include <cmath>

namespace kl::content::kit {
namespace {

constexpr float kLine = 0.15f;          // width of a painted line
constexpr float kEdgeInset = 0.35f;     // edge line from the kerb
constexpr float kDash = 3, kGap = 5;    // dashed lines
constexpr float kKerbStone = 0.3f;      // the light stone along the kerb's top
constexpr float kRoadTexMetres = 6;     // the road texture repeats this often
constexpr float kJoinOverlap = 1.0f;    // a side road runs this far under the road it joins
constexpr float kSideRoadDrop = 0.012f; // so that overlap never shows through
constexpr float kReach = 1.5f;          // an end this near a road's side joins it
constexpr float kLaneStep = 3;          // metres between lane points on bends

// Paths are flat, so their y becomes the world's z.
Vec3 On(Vec2 p, float y) { return {p.x, y, p.y}; }

using Range = RoadNetwork::Span;

// [from, to] minus the cuts (each a range), in order.
std::vector<Range> Without(Range whole, std::vector<Range> cuts) {
  // Sorting lets one sweep handle cuts that overlap: [0, 100] minus [20, 30] and [25, 40] leaves
  // [0, 20] and [40, 100].
  std::sort(cuts.begin(), cuts.end(), [](Range a, Range b) { return a.from < b.from; });
  std::vector<Range> out;
  float at = whole.from;
  for (Range c : cuts) {
    // The cut ends before the part still open, so an earlier cut has covered it or it lies before
    // the range.
    if (c.to <= at) continue;
    if (c.from >= whole.to) break;
    if (c.from > at) out.push_back({at, std::min(c.from, whole.to)});
    at = std::max(at, c.to);
  }
  if (at < whole.to) out.push_back({at, whole.to});
  return out;
}

// The distances along `path` to sample between s0 and s1: both ends and every sample between.
std::vector<float> Stations(const RoadPath& path, float s0, float s1) {
  // Samples within 5 cm of either end are left out, which avoids sliver quads and repeated points.
  std::vector<float> out{s0};
  for (const PathSample& p : path.samples())
    if (p.s > s0 + 0.05f && p.s < s1 - 0.05f) out.push_back(p.s);
  out.push_back(s1);
  return out;
}

// A band from offset a to b (a < b, + right of the centre line) at height y, facing up.
void Band(Model& m, const RoadPath& path, Range r, float a, float b, float y, KitMaterial mat, Paint paint,
          bool roadUv) {
  // This also drops reversed ranges, which callers can pass when the insets at both ends of a
  // short road overlap.
  if (r.to - r.from < 0.01f) return;
  const std::vector<float> st = Stations(path, r.from, r.to);
  const Vec2 pal = Palette::Uv(paint);
  for (size_t i = 0; i + 1 < st.size(); ++i) {
    const PathSample p0 = path.At(st[i]), p1 = path.At(st[i + 1]);
    const Vec2 r0 = RoadPath::Right(p0.direction), r1 = RoadPath::Right(p1.direction);
    const Vec3 l0 = On(p0.position + r0 * a, y), q0 = On(p0.position + r0 * b, y);
    const Vec3 l1 = On(p1.position + r1 * a, y), q1 = On(p1.position + r1 * b, y);
    if (roadUv) {
      // Coordinates come from metres along and across the path, so the texture runs on unbroken
      // from one quad to the next, with u = 0 on the centre line.
      const float ua = a / kRoadTexMetres, ub = b / kRoadTexMetres;
      const float v0 = st[i] / kRoadTexMetres, v1 = st[i + 1] / kRoadTexMetres;
      m.Quad(mat, l1, q1, q0, l0, {ua, v1}, {ub, v1}, {ub, v0}, {ua, v0});
    } else {
      m.Quad(mat, l1, q1, q0, l0, pal);
    }
  }
}

// An upright face along the line at offset `at`, from y0 to y1, facing right (+1) or left.
void Wall(Model& m, const RoadPath& path, Range r, float at, float y0, float y1, float facing, Paint paint) {
  if (r.to - r.from < 0.01f) return;
  const std::vector<float> st = Stations(path, r.from, r.to);
  const Vec2 uv = Palette::Uv(paint);
  for (size_t i = 0; i + 1 < st.size(); ++i) {
    const PathSample p0 = path.At(st[i]), p1 = path.At(st[i + 1]);
    const Vec2 a = p0.position + RoadPath::Right(p0.direction) * at;
    const Vec2 b = p1.position + RoadPath::Right(p1.direction) * at;
    // Swapping the two ends reverses the winding, which is what turns the face to the other side.
    if (facing < 0) m.Quad(KitMaterial::Palette, On(a, y0), On(b, y0), On(b, y1), On(a, y1), uv);
    else m.Quad(KitMaterial::Palette, On(b, y0), On(a, y0), On(a, y1), On(b, y1), uv);
  }
}

void Dashes(Model& m, const RoadPath& path, Range r, float at, float y, Paint paint) {
  // Only whole dashes are drawn, the first 1 m in: a range of 0 to 20 gets 1 to 4 and 9 to 12,
  // while one at 17 would touch the end and is dropped.
  for (float s = r.from + 1; s + kDash < r.to; s += kDash + kGap)
    Band(m, path, {s, s + kDash}, at - kLine / 2, at + kLine / 2, y, KitMaterial::Palette, paint, false);
}

}  // namespace

RoadNetwork::RoadNetwork(std::vector<RoadSpec> roads) : roads_(std::move(roads)) {
  for (RoadSpec& r : roads_) {
    // Later code divides by the lane count, which is per direction, so it must be at least 1.
    r.lanes = std::max(1, r.lanes);
    const float radius = r.radius > 0 ? r.radius : r.width * 1.5f;
    paths_.emplace_back(r.points, radius);
  }
  // An end that lies within a road's half width (and a little) of another road's line joins it.
  for (size_t j = 0; j < roads_.size(); ++j)
    for (int end = 0; end < 2; ++end) {
      // Without two points there is no end to test, and front() or back() on an empty list would
      // be undefined.
      if (roads_[j].points.size() < 2) continue;
      const Vec2 p = end ? roads_[j].points.back() : roads_[j].points.front();
      for (size_t i = 0; i < roads_.size(); ++i) {
        if (i == j || paths_[i].samples().empty()) continue;
        float s = 0, across = 0;
        paths_[i].Project(p, s, across);
        // A road 8 m wide catches ends up to 5.5 m from its centre line.
        if (std::fabs(across) > roads_[i].width * 0.5f + kReach) continue;
        if (s < 1 || s > paths_[i].length() - 1) continue;  // end to end: not a side junction
        Junction junction{j, end == 1, i, s, across >= 0 ? 1.0f : -1.0f};
        // A side road needs a straight stretch of the main road as wide as its own mouth plus the
        // pavement on both sides. Otherwise the first such case is kept in onBend_ and the search
        // goes on to the other roads.
        if (!paths_[i].StraightAround(s, roads_[j].width * 0.5f + roads_[i].pavement)) {
          if (!onBend_) onBend_ = junction;
          continue;
        }
        junctions_.push_back(junction);
        // The first road that qualifies wins, so an end has at most one junction and the trim
        // lookups can stop at their first match.
        break;
      }
    }
}

// Gives the distance along the path where the asphalt begins: joining a road 8 m wide gives 4 - 1
// = 3 m, and a free start gives 0.
float RoadNetwork::TrimStart(size_t road) const {
  for (const Junction& j : junctions_)
    if (j.road == road && !j.atEnd) return roads_[j.onto].width * 0.5f - kJoinOverlap;
  return 0;
}

// This is a length to take off the path's end, not a position along it.
float RoadNetwork::TrimEnd(size_t road) const {
  for (const Junction& j : junctions_)
    if (j.road == road && j.atEnd) return roads_[j.onto].width * 0.5f - kJoinOverlap;
  return 0;
}

// The verge past a road's pavement (or its edge): gravel a little under the road, with a
// pale line along its outer edge so the course's limit reads from the driver's seat.
void RoadNetwork::Shoulder(Model& m, size_t road, Span part, float sideSign) const {
  const RoadSpec& r = roads_[road];
  if (r.shoulder <= 0) return;
  const RoadPath& path = paths_[road];
  const float inner = sideSign * (r.width * 0.5f + r.pavement), outer = sideSign * (r.width * 0.5f + r.pavement + r.shoulder);
  const float edge = outer - sideSign * 0.25f;
  const float y = r.height - kShoulderDrop;
  Band(m, path, part, std::min(inner, edge), std::max(inner, edge), y, KitMaterial::Palette, Paint::Verge, false);
  Band(m, path, part, std::min(edge, outer), std::max(edge, outer), y, KitMaterial::Palette, Paint::Kerb, false);
}

Model RoadNetwork::Surfaces() const {
  Model m;
  for (size_t i = 0; i < roads_.size(); ++i) {
    const RoadSpec& r = roads_[i];
    const RoadPath& path = paths_[i];
    if (path.samples().empty()) continue;
    const float hw = r.width * 0.5f;
    const float start = TrimStart(i), end = path.length() - TrimEnd(i);
    const bool side = start > 0 || TrimEnd(i) > 0;
    const float y = r.height - (side ? kSideRoadDrop : 0);
    Band(m, path, {start, end}, -hw, hw, y, KitMaterial::Road, Paint::Asphalt, true);

    // How far in from a joined end the kerbs and markings begin: past the other road's pavement.
    auto inset = [&](bool atEnd) {
      for (const Junction& j : junctions_)
        if (j.road == i && j.atEnd == atEnd) return roads_[j.onto].width * 0.5f + roads_[j.onto].pavement;
      return 0.0f;
    };
    const Range kerbRange{inset(false), path.length() - inset(true)};
    // A side road's verge begins past the other road's own, so the two never overlap.
    auto verge = [&](bool atEnd) {
      for (const Junction& j : junctions_)
        if (j.road == i && j.atEnd == atEnd) return roads_[j.onto].shoulder;
      return 0.0f;
    };
    const Range shoulderRange{kerbRange.from + verge(false), kerbRange.to - verge(true)};
    const Range markRange{start + kJoinOverlap + 0.5f, end - (TrimEnd(i) > 0 ? kJoinOverlap + 0.5f : 0)};
    const float my = y + 0.012f;
    for (float sideSign : {-1.0f, 1.0f}) {
      std::vector<Range> cuts;
      for (const Junction& j : junctions_)
        if (j.onto == i && j.side == sideSign) {
          const float half = roads_[j.road].width * 0.5f;
          cuts.push_back({j.s - half, j.s + half});
        }
      if (r.markings) {
        for (Range part : Without(markRange, cuts)) {
          const float at = sideSign * (hw - kEdgeInset);
          Band(m, path, part, at - kLine / 2, at + kLine / 2, my, KitMaterial::Palette, Paint::Line, false);
        }
      }
      for (Range part : Without(shoulderRange, cuts)) Shoulder(m, i, part, sideSign);
      if (r.pavement <= 0) continue;
      for (Range part : Without(kerbRange, cuts)) {
        const float inner = sideSign * hw, outer = sideSign * (hw + r.pavement);
        const float stone = sideSign * (hw + kKerbStone);
        const float top = r.height + kKerbHeight;
        Band(m, path, part, std::min(inner, stone), std::max(inner, stone), top, KitMaterial::Palette, Paint::Kerb,
             false);
        Band(m, path, part, std::min(stone, outer), std::max(stone, outer), top, KitMaterial::Palette,
             Paint::Pavement, false);
        Wall(m, path, part, inner, r.height - 0.05f, top, -sideSign, Paint::Kerb);
        Wall(m, path, part, outer, r.height - 0.3f, top, sideSign, Paint::Pavement);
      }
    }
    if (!r.markings) continue;
    // The centre: dashed on a two-lane road, a double line between the two directions of a wider one.
    if (r.lanes == 1) {
      Dashes(m, path, markRange, 0, my, Paint::Line);
    } else {
      for (float at : {-0.18f, 0.18f})
        Band(m, path, markRange, at - kLine / 2, at + kLine / 2, my, KitMaterial::Palette, Paint::LineYellow, false);
      const float lane = hw / static_cast<float>(r.lanes);
      for (int k = 1; k < r.lanes; ++k)
        for (float sideSign : {-1.0f, 1.0f}) Dashes(m, path, markRange, sideSign * lane * static_cast<float>(k), my, Paint::Line);
    }
    // A stop line across the lane that meets a junction.
    for (const Junction& j : junctions_) {
      if (j.road != i) continue;
      const float s = j.atEnd ? markRange.to - 0.6f : markRange.from + 0.6f;
      const float a = j.atEnd ? 0.0f : -hw + kEdgeInset, b = j.atEnd ? hw - kEdgeInset : 0.0f;
      Band(m, path, {s - 0.25f, s + 0.25f}, a, b, my, KitMaterial::Palette, Paint::Line, false);
    }
  }
  return m;
}

void RoadNetwork::DriveSurfaces(std::vector<Vec3>& vertices, std::vector<uint32_t>& indices, bool pavements) const {
  Model m;
  for (size_t i = 0; i < roads_.size(); ++i) {
    const RoadSpec& r = roads_[i];
    const RoadPath& path = paths_[i];
    if (path.samples().empty()) continue;
    const float hw = r.width * 0.5f;
    if (!pavements) {
      const bool side = TrimStart(i) > 0 || TrimEnd(i) > 0;
      Band(m, path, {TrimStart(i), path.length() - TrimEnd(i)}, -hw, hw, r.height - (side ? kSideRoadDrop : 0),
           KitMaterial::Palette, Paint::Asphalt, false);
      continue;
    }
    for (float sideSign : {-1.0f, 1.0f}) {
      std::vector<Range> cuts;
      for (const Junction& j : junctions_)
        if (j.onto == i && j.side == sideSign) cuts.push_back({j.s - roads_[j.road].width * 0.5f, j.s + roads_[j.road].width * 0.5f});
      float from = 0, to = path.length();
      for (const Junction& j : junctions_)
        if (j.road == i) (j.atEnd ? to : from) = j.atEnd ? to - roads_[j.onto].width * 0.5f - roads_[j.onto].pavement
                                                          : roads_[j.onto].width * 0.5f + roads_[j.onto].pavement;
      for (Range part : Without({from, to}, cuts)) {
        if (r.pavement > 0) {
          const float a = sideSign * hw, b = sideSign * (hw + r.pavement);
          Band(m, path, part, std::min(a, b), std::max(a, b), r.height + kKerbHeight, KitMaterial::Palette,
               Paint::Pavement, false);
        }
        if (r.shoulder > 0) {
          const float a = sideSign * (hw + r.pavement), b = sideSign * (hw + r.pavement + r.shoulder);
          Band(m, path, part, std::min(a, b), std::max(a, b), r.height - kShoulderDrop, KitMaterial::Palette,
               Paint::Verge, false);
        }
      }
    }
  }
  const MeshData& mesh = m.Part(KitMaterial::Palette);
  const auto base = static_cast<uint32_t>(vertices.size());
  for (const Vertex& v : mesh.vertices) vertices.push_back(v.position);
  for (uint32_t idx : mesh.indices) indices.push_back(base + idx);
}

std::vector<Vec2> RoadNetwork::RightLane(size_t road) const {
  std::vector<Vec2> out;
  if (road >= paths_.size() || paths_[road].samples().empty()) return out;
  const RoadPath& path = paths_[road];
  // The middle of the lane next to the centre line: 2 m out for a road 8 m wide with one lane each
  // way.
  const float offset = roads_[road].width * 0.5f / static_cast<float>(roads_[road].lanes) * 0.5f;
  for (float s = 0;; s += kLaneStep) {
    // The last step is clamped to the path's end, so a 10 m path gives points at 0, 3, 6, 9 and
    // 10.
    const PathSample p = path.At(std::min(s, path.length()));
    out.push_back(p.position + RoadPath::Right(p.direction) * offset);
    if (s >= path.length()) break;
  }
  return out;
}

// One lane of road `road`, `offset` right of its centre line in the way it runs.
Lane RoadNetwork::RoadLane(size_t road, float offset, bool forward) const {
  const RoadPath& path = paths_[road];
  Lane lane;
  lane.road = static_cast<int>(road);
  lane.direction = forward ? 1 : -1;
  const float from = TrimStart(road) + (TrimStart(road) > 0 ? kJoinOverlap : 0);
  const float to = path.length() - TrimEnd(road) - (TrimEnd(road) > 0 ? kJoinOverlap : 0);
  std::vector<float> st = Stations(path, from, to);
  if (!forward) std::reverse(st.begin(), st.end());
  float along = 0;
  for (float s : st) {
    const PathSample p = path.At(s);
    const Vec2 q = p.position + RoadPath::Right(p.direction) * (forward ? offset : -offset);
    const Vec3 point = On(q, roads_[road].height);
    if (!lane.points.empty()) along += Distance(point, lane.points.back());
    lane.points.push_back(point);
    lane.s.push_back(along);
  }
  return lane;
}

namespace {

// A turn: a curve from `from` to `to`, bending round `corner`.
Lane Connector(Vec3 from, Vec3 corner, Vec3 to, int road) {
  Lane lane;
  lane.connector = true;
  lane.road = road;
  constexpr int kSteps = 6;
  float along = 0;
  for (int k = 0; k <= kSteps; ++k) {
    const float t = static_cast<float>(k) / kSteps;
    const Vec3 p = from * ((1 - t) * (1 - t)) + corner * (2 * (1 - t) * t) + to * (t * t);
    if (!lane.points.empty()) along += Distance(p, lane.points.back());
    lane.points.push_back(p);
    lane.s.push_back(along);
  }
  return lane;
}

int Push(std::vector<Lane>& lanes, Lane lane) {
  lanes.push_back(std::move(lane));
  return static_cast<int>(lanes.size()) - 1;
}

}  // namespace

void RoadNetwork::JoinAt(const Junction& j, std::vector<Lane>& lanes, const std::vector<RoadLanes>& byRoad) const {
  if (byRoad[j.road].forward.empty() || byRoad[j.onto].forward.empty()) return;
  // The side road's outermost lanes: the one arriving at the junction and the one leaving it.
  const int arriving = j.atEnd ? byRoad[j.road].forward.front() : byRoad[j.road].backward.front();
  const int leaving = j.atEnd ? byRoad[j.road].backward.front() : byRoad[j.road].forward.front();
  const float half = roads_[j.road].width * 0.5f + 2;
  auto at = [&lanes](int i) -> Lane& { return lanes[static_cast<size_t>(i)]; };
  for (int dir = 0; dir < 2; ++dir) {
    const int main = dir == 0 ? byRoad[j.onto].forward.front() : byRoad[j.onto].backward.front();
    const float onMain = dir == 0 ? j.s : paths_[j.onto].length() - j.s;  // junction along that lane
    const float mainAlong = std::clamp(onMain - at(main).s.front(), 0.0f, at(main).length());
    const Vec3 corner = at(main).PointAt(mainAlong);
    // Onto the main road from the side road.
    const float enter = std::min(mainAlong + half, at(main).length());
    const int on = Push(lanes, Connector(at(arriving).points.back(), corner, at(main).PointAt(enter), static_cast<int>(j.road)));
    at(arriving).next.push_back({on, 0});
    at(on).next.push_back({main, enter});
    // Off the main road into the side road.
    const float leave = std::max(mainAlong - half, 0.0f);
    const int off = Push(lanes, Connector(at(main).PointAt(leave), corner, at(leaving).points.front(), static_cast<int>(j.road)));
    at(main).exits.push_back({leave, off});
    at(off).next.push_back({leaving, 0});
  }
}

std::vector<Lane> RoadNetwork::Lanes() const {
  std::vector<Lane> lanes;
  std::vector<RoadLanes> byRoad(roads_.size());
  for (size_t i = 0; i < roads_.size(); ++i) {
    if (paths_[i].samples().size() < 2) continue;
    const float laneWidth = roads_[i].width * 0.5f / static_cast<float>(roads_[i].lanes);
    for (int k = 0; k < roads_[i].lanes; ++k) {
      const float offset = laneWidth * (static_cast<float>(k) + 0.5f);
      byRoad[i].forward.push_back(Push(lanes, RoadLane(i, offset, true)));
      byRoad[i].backward.push_back(Push(lanes, RoadLane(i, offset, false)));
    }
  }
  for (const Junction& j : junctions_) JoinAt(j, lanes, byRoad);
  // A free end turns round into the lane back, so no car waits there for a way on.
  for (size_t i = 0; i < roads_.size(); ++i)
    for (size_t k = 0; k < byRoad[i].forward.size(); ++k) {
      Lane& f = lanes[static_cast<size_t>(byRoad[i].forward[k])];
      Lane& b = lanes[static_cast<size_t>(byRoad[i].backward[k])];
      if (f.next.empty()) f.next.push_back({byRoad[i].backward[k], 0, true});
      if (b.next.empty()) b.next.push_back({byRoad[i].forward[k], 0, true});
    }
  return lanes;
}

}  // namespace kl::content::kit

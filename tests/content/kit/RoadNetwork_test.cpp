#include "content/kit/RoadNetwork.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kl::content::kit {
namespace {

float Dist(Vec2 a, Vec2 b) { return Length2(a - b); }

TEST(RoadPath, CornerBecomesAnArcOfTheRadius) {
  // North 100 m, then east: a right-hand bend of 20 m radius round the corner (0, 100).
  RoadPath path({{0, 0}, {0, 100}, {100, 100}}, 20);
  const Vec2 centre{20, 80};
  int onArc = 0;
  for (const PathSample& p : path.samples()) {
    if (!p.onArc) continue;
    ++onArc;
    EXPECT_NEAR(Dist(p.position, centre), 20, 0.05f);
  }
  EXPECT_GT(onArc, 10);
  EXPECT_NEAR(path.length(), 80 + 80 + kPi * 20 / 2, 0.3f);
  // No kinks: the direction turns a little from one sample to the next.
  for (size_t i = 1; i < path.samples().size(); ++i) {
    const Vec2 a = path.samples()[i - 1].direction, b = path.samples()[i].direction;
    EXPECT_GT(a.x * b.x + a.y * b.y, 0.99f) << i;
  }
  EXPECT_FALSE(path.StraightAround(95, 5));
  EXPECT_TRUE(path.StraightAround(40, 5));
  float s = 0, across = 0;
  path.Project({3, 50}, s, across);
  EXPECT_NEAR(s, 50, 1e-3f);
  EXPECT_NEAR(across, 3, 1e-3f);  // +x is the right of a road heading +z
}

TEST(RoadPath, ShortLegsShrinkTheArc) {
  RoadPath path({{0, 0}, {0, 10}, {10, 10}}, 50);
  EXPECT_LT(path.length(), 20);
  EXPECT_GT(path.length(), 15);
  EXPECT_EQ(path.At(1e6f).position, (Vec2{10, 10}));
}

// A main road north with a side street leaving it eastward at 50 m.
// Whether a triangle of the mesh lies over the ground point p.
bool Covers(const std::vector<Vec3>& v, const std::vector<uint32_t>& idx, Vec2 p) {
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vec3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
    auto side = [](Vec3 p0, Vec3 p1, Vec2 q) { return (p1.x - p0.x) * (q.y - p0.z) - (p1.z - p0.z) * (q.x - p0.x); };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

RoadNetwork TJunction() {
  RoadSpec main;
  main.points = {{0, 0}, {0, 100}};
  main.width = 14;
  RoadSpec side;
  side.points = {{0, 50}, {60, 50}};
  side.width = 12;
  return RoadNetwork({main, side});
}

TEST(RoadNetwork, SideRoadEndingOnARoadJoinsIt) {
  RoadNetwork net = TJunction();
  ASSERT_EQ(net.junctions().size(), 1u);
  const Junction& j = net.junctions()[0];
  EXPECT_EQ(j.road, 1u);
  EXPECT_FALSE(j.atEnd);
  EXPECT_EQ(j.onto, 0u);
  EXPECT_NEAR(j.s, 50, 1e-3f);
  EXPECT_EQ(j.side, 1);  // on the right
  EXPECT_FALSE(net.FirstJunctionOnABend());
}

TEST(RoadNetwork, PavementsOpenWhereTheSideRoadJoinsAndNowhereElse) {
  RoadNetwork net = TJunction();
  std::vector<Vec3> v;
  std::vector<uint32_t> idx;
  net.DriveSurfaces(v, idx, true);
  ASSERT_FALSE(idx.empty());
  // Where is pavement (at kerb height) along the main road's right-hand edge, x = 8.5?
  auto paved = [&](Vec2 p) { return Covers(v, idx, p); };
  EXPECT_TRUE(paved({8.5f, 20}));
  EXPECT_FALSE(paved({8.5f, 50}));   // the side road's mouth
  EXPECT_TRUE(paved({-8.5f, 50}));   // across the road the pavement runs on
  EXPECT_TRUE(paved({30, 50 + 7.5f}));  // the side road has its own
  // The road surfaces meet with no gap: the side road runs on under the main road's edge.
  std::vector<Vec3> rv;
  std::vector<uint32_t> ri;
  net.DriveSurfaces(rv, ri, false);
  float nearest = 1e9f;
  for (const Vec3& p : rv)
    if (p.x > 1) nearest = std::min(nearest, p.x);
  EXPECT_LT(nearest, 7.0f);
}

// A wheel that slips off the road or its pavement still has a shoulder under it, a
// road's own width further; past that is the ground. A side road's mouth stays open.
TEST(RoadNetwork, ShouldersAreDrivableJustPastTheEdge) {
  struct Case {
    float pavement, shoulder;
    Vec2 point;
    bool drivable;
  };
  const Case cases[] = {
      {3, 2, {11, 20}, true},     // past the pavement (7 + 3), on the shoulder
      {3, 2, {12.5f, 20}, false}, // past the shoulder: the ground
      {3, 2, {-11, 50}, true},    // across from the junction it runs on
      {3, 2, {11, 50}, false},    // in the side road's mouth it opens like the pavement
      {0, 2, {8, 20}, true},      // a country road's verge starts at its edge
      {0, 2, {9.5f, 20}, false},
      {0, 0, {7.5f, 20}, false},  // no shoulder asked for: none
  };
  for (const Case& c : cases) {
    RoadSpec main;
    main.points = {{0, 0}, {0, 100}};
    main.width = 14;
    main.pavement = c.pavement;
    main.shoulder = c.shoulder;
    RoadSpec side;
    side.points = {{0, 50}, {60, 50}};
    side.width = 12;
    side.pavement = c.pavement;
    side.shoulder = c.shoulder;
    RoadNetwork net({main, side});
    std::vector<Vec3> v;
    std::vector<uint32_t> idx;
    net.DriveSurfaces(v, idx, true);
    // The side road's own surfaces are left out: only the main road's edges are asked about.
    EXPECT_EQ(Covers(v, idx, c.point) && c.point.x < 30, c.drivable)
        << "pavement " << c.pavement << ", shoulder " << c.shoulder << " at " << c.point.x << ", " << c.point.y;
  }
}

TEST(RoadNetwork, LanesRunBothWaysAndTurnAcrossTheJunction) {
  RoadNetwork net = TJunction();
  std::vector<Lane> lanes = net.Lanes();
  int roadLanes = 0, connectors = 0, turnsRound = 0, exits = 0;
  for (const Lane& l : lanes) {
    (l.connector ? connectors : roadLanes) += 1;
    for (const Lane::Link& link : l.next) {
      ASSERT_GE(link.lane, 0);
      ASSERT_LT(static_cast<size_t>(link.lane), lanes.size());
      turnsRound += link.turnRound ? 1 : 0;
      // Every way on starts where this lane ends (a turn round crosses to the other lane).
      const float gap = Distance(l.points.back(), lanes[static_cast<size_t>(link.lane)].PointAt(link.along));
      EXPECT_LT(gap, link.turnRound ? 15.0f : 0.5f);
    }
    exits += static_cast<int>(l.exits.size());
  }
  EXPECT_EQ(roadLanes, 4);   // each road, one lane each way
  EXPECT_EQ(connectors, 4);  // onto the main road both ways, off it from both ways
  EXPECT_EQ(exits, 2);
  EXPECT_EQ(turnsRound, 3);  // the free ends: both ends of the main road, the side road's far end
  // Keeping right: the lane north lies east of the main road's line, the lane south west.
  for (const Lane& l : lanes) {
    if (l.connector || l.road != 0) continue;
    const float x = l.PointAt(20).x;
    EXPECT_NEAR(x, l.direction > 0 ? 3.5f : -3.5f, 1e-3f);
  }
}

TEST(RoadNetwork, SurfacesHaveMarkingsKerbsAndTheRoadTexture) {
  Model m = TJunction().Surfaces();
  EXPECT_FALSE(m.Part(KitMaterial::Road).Empty());
  EXPECT_FALSE(m.Part(KitMaterial::Palette).Empty());
  // Kerbs stand at kerb height, markings just above the road.
  bool kerb = false, marking = false;
  for (const Vertex& v : m.Part(KitMaterial::Palette).vertices) {
    kerb = kerb || std::fabs(v.position.y - RoadNetwork::kKerbHeight) < 1e-4f;
    marking = marking || (v.position.y > 0 && v.position.y < 0.05f);
  }
  EXPECT_TRUE(kerb);
  EXPECT_TRUE(marking);
  for (const Vertex& v : m.Part(KitMaterial::Road).vertices) EXPECT_GT(v.normal.y, 0.99f);
}

}  // namespace
}  // namespace kl::content::kit

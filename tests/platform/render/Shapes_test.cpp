#include "platform/render/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kl {
namespace {

struct ShapeCase {
  std::string name;
  MeshData mesh;
  Vec3 centre;  // a point inside, for telling outward faces from inward ones
};

// Every triangle indexes real vertices, has unit normals and, for these convex parts,
// has the cross product of its edges pointing out, so back-face culling keeps it.
void ExpectClosedOutwardMesh(const ShapeCase& c) {
  SCOPED_TRACE(c.name);
  const MeshData& m = c.mesh;
  ASSERT_FALSE(m.Empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (const Vertex& v : m.vertices) EXPECT_NEAR(Length(v.normal), 1.0f, 1e-4f);
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
         d = m.vertices[m.indices[t + 2]].position;
    Vec3 face = Cross(b - a, d - a);
    if (Length(face) < 1e-6f) continue;  // the zero-area triangles at sphere poles
    Vec3 middle = (a + b + d) / 3.0f;
    EXPECT_GT(Dot(face, middle - c.centre), 0) << "triangle " << t / 3 << " faces inwards";
  }
}

TEST(Shapes, ConvexShapesFaceOutwards) {
  CarShape car = Shapes::Car();
  const ShapeCase cases[] = {
      {"box", Shapes::Box({2, 1, 3}), {}},
      {"cylinder", Shapes::Cylinder(0.5f, 2.0f, 8), {}},
      {"sphere", Shapes::Sphere(1.0f, 6, 8), {}},
      {"wheel", car.wheel, {}},
      {"cabin", car.cabin, {0, 1.15f, -0.25f}},
  };
  for (const ShapeCase& c : cases) ExpectClosedOutwardMesh(c);
}

TEST(Shapes, SizesAndBoundsMatchWhatWasAskedFor) {
  EXPECT_NEAR(Shapes::Box({2, 2, 2}).BoundingRadius(), std::sqrt(3.0f), 1e-4f);
  EXPECT_NEAR(Shapes::Sphere(3).BoundingRadius(), 3.0f, 1e-4f);
  MeshData plane = Shapes::Plane(4, 6, 3);
  EXPECT_NEAR(plane.BoundingRadius(), std::sqrt(13.0f), 1e-4f);
  for (const Vertex& v : plane.vertices) {
    EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
    EXPECT_TRUE(v.uv.x == 0 || v.uv.x == 3);  // the texture repeats three times
  }
  // Too few segments is raised to the least that makes a solid.
  EXPECT_EQ(Shapes::Cylinder(1, 1, 1).indices.size(), Shapes::Cylinder(1, 1, 3).indices.size());
}

TEST(Shapes, CarWheelsSitOnTheGroundAtTheFourCorners) {
  CarShape car = Shapes::Car();
  float radius = car.wheel.BoundingRadius();
  for (Vec3 p : car.wheelPositions) EXPECT_NEAR(p.y, 0.35f, 1e-5f);
  EXPECT_GT(radius, 0.35f);  // hub to rim edge, including half the width
  // Front pair ahead (+Z), left wheels on +X (Y up, right-handed).
  EXPECT_GT(car.wheelPositions[0].z, 0);
  EXPECT_LT(car.wheelPositions[2].z, 0);
  EXPECT_GT(car.wheelPositions[0].x, 0);
  EXPECT_LT(car.wheelPositions[1].x, 0);
  float lowest = 1e9f;
  for (const Vertex& v : car.body.vertices) lowest = std::min(lowest, v.position.y);
  EXPECT_GT(lowest, 0.1f) << "the body must clear the ground";
}

TEST(Shapes, CharacterStandsOnItsOrigin) {
  MeshData m = Shapes::Character();
  float low = 1e9f, high = -1e9f;
  for (const Vertex& v : m.vertices) {
    low = std::min(low, v.position.y);
    high = std::max(high, v.position.y);
  }
  EXPECT_NEAR(low, 0.0f, 1e-5f);
  EXPECT_NEAR(high, 1.78f, 0.05f);
}

}  // namespace
}  // namespace kl

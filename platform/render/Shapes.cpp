/*
 * Builds triangle meshes from dimensions alone, with normals and texture coordinates. Flat faces
 * go through AddQuad, round shapes generate rings of vertices from sines and cosines, and the car
 * and figure append these simpler meshes at fixed offsets. Triangles wind counter-clockwise seen
 * from outside, which new shapes must match to work with the same face culling.
 */
#include "platform/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

// One flat quad: corner + two edges, normal from their cross product.
void AddQuad(MeshData& m, Vec3 corner, Vec3 edgeU, Vec3 edgeV, Vec2 uvScale = {1, 1}) {
  // The order of the edges decides which way the quad faces: X then Y gives +Z, and swapping them
  // would turn both the normal and the winding round.
  Vec3 n = Normalize(Cross(edgeU, edgeV));
  // Read before the vertices are added, so indices stay right in a mesh that already has some.
  // With 4 vertices present the triangles are 4, 5, 6 and 4, 6, 7.
  auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({corner, n, {0, 0}});
  m.vertices.push_back({corner + edgeU, n, {uvScale.x, 0}});
  m.vertices.push_back({corner + edgeU + edgeV, n, {uvScale.x, uvScale.y}});
  m.vertices.push_back({corner + edgeV, n, {0, uvScale.y}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// Each face has its own four vertices, 24 in all, because a shared corner could hold only one
// normal and the edges would shade as if rounded.
MeshData Shapes::Box(Vec3 size) {
  MeshData m;
  Vec3 h = size * 0.5f;
  float x = h.x, y = h.y, z = h.z;
  AddQuad(m, {-x, -y, z}, {size.x, 0, 0}, {0, size.y, 0});    // +Z
  AddQuad(m, {x, -y, -z}, {-size.x, 0, 0}, {0, size.y, 0});   // -Z
  AddQuad(m, {x, -y, z}, {0, 0, -size.z}, {0, size.y, 0});    // +X
  AddQuad(m, {-x, -y, -z}, {0, 0, size.z}, {0, size.y, 0});   // -X
  AddQuad(m, {-x, y, z}, {size.x, 0, 0}, {0, 0, -size.z});    // +Y
  AddQuad(m, {-x, -y, -z}, {size.x, 0, 0}, {0, 0, size.z});   // -Y
  return m;
}

MeshData Shapes::Cylinder(float radius, float height, int segments) {
  // Fewer than three sides enclose no volume, and zero would divide by zero below.
  segments = std::max(segments, 3);
  MeshData m;
  float hy = height * 0.5f;
  // Side: a ring of vertices top and bottom, duplicated at the seam for the texture.
  for (int i = 0; i <= segments; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(segments);
    float a = u * 2.0f * kPi;
    // Already unit length, so it serves as the normal and, scaled by the radius, as the position.
    // Angle 0 is +Z and grows towards +X.
    Vec3 n{std::sin(a), 0, std::cos(a)};
    m.vertices.push_back({{n.x * radius, -hy, n.z * radius}, n, {u, 0}});
    m.vertices.push_back({{n.x * radius, hy, n.z * radius}, n, {u, 1}});
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    uint32_t b = i * 2;
    // Even indices are the bottom ring and odd ones the top. The extra pair at the seam keeps the
    // last side's b + 3 in range: with 24 segments it is 49, the last of 50 vertices.
    m.indices.insert(m.indices.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
  }
  // Caps: a fan around a centre vertex each.
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? hy : -hy;
    Vec3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
    auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    // No seam duplicate here, since the cap's texture is mapped as a flat disc and the first and
    // last rim points need no different coordinates.
    for (int i = 0; i < segments; ++i) {
      float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * kPi;
      m.vertices.push_back({{std::sin(a) * radius, y, std::cos(a) * radius},
                            n,
                            {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
      uint32_t a = centre + 1 + i;
      // Wraps the last triangle back to the first rim vertex: with 24 segments, i = 23 gives
      // centre + 1.
      uint32_t b = centre + 1 + (i + 1) % static_cast<uint32_t>(segments);
      // The same rim order runs clockwise when seen from below, so the bottom cap swaps a and b.
      if (cap == 0)
        m.indices.insert(m.indices.end(), {centre, a, b});
      else
        m.indices.insert(m.indices.end(), {centre, b, a});
    }
  }
  return m;
}

MeshData Shapes::Plane(float width, float depth, float uvRepeat) {
  MeshData m;
  // Starts at the +Z edge and runs towards -Z, so that the cross product with +X points up.
  AddQuad(m, {-width * 0.5f, 0, depth * 0.5f}, {width, 0, 0}, {0, 0, -depth},
          {uvRepeat, uvRepeat});
  return m;
}

MeshData Shapes::Sphere(float radius, int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float polar = v * kPi;
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float a = u * 2.0f * kPi;
      Vec3 n{std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a)};
      // Rows run from the top pole down, so v is flipped to be 1 at the top. Each row repeats its
      // first point at u = 1 for the texture seam.
      m.vertices.push_back({n * radius, n, {u, 1.0f - v}});
    }
  }
  auto stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      uint32_t a = r * stride + s, b = a + stride;
      // At the poles a whole row shares practically one point, so one triangle of each quad there
      // collapses and covers nothing.
      m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  return m;
}

CarShape Shapes::Car() {
  CarShape car;
  const float wheelRadius = 0.35f;
  car.body = MeshData{};
  car.body.Append(Box({1.8f, 0.55f, 4.2f}), Mat4::TRS({0, 0.6f, 0}, Quat::Identity(), Vec3::One()));
  // Bumpers stick out a little so the front and back read from a distance.
  car.body.Append(Box({1.7f, 0.25f, 0.2f}), Mat4::TRS({0, 0.45f, 2.15f}, {}, Vec3::One()));
  car.body.Append(Box({1.7f, 0.25f, 0.2f}), Mat4::TRS({0, 0.45f, -2.15f}, {}, Vec3::One()));
  // The cabin's underside is at 1.15 - 0.275 = 0.875, exactly the top of the body at 0.6 + 0.275;
  // change one height and the other must follow.
  car.cabin.Append(Box({1.55f, 0.55f, 2.1f}), Mat4::TRS({0, 1.15f, -0.25f}, {}, Vec3::One()));
  car.wheel.Append(Cylinder(wheelRadius, 0.3f, 18),
                   Mat4::TRS({}, Quat::AngleAxis(90, Vec3::Forward()), Vec3::One()));
  // Hubs sit one radius up so the tyres touch y = 0. Their outer faces reach x = 1.0, 0.1 beyond
  // the body's side.
  car.wheelPositions = {Vec3{0.85f, wheelRadius, 1.35f}, Vec3{-0.85f, wheelRadius, 1.35f},
                        Vec3{0.85f, wheelRadius, -1.35f}, Vec3{-0.85f, wheelRadius, -1.35f}};
  return car;
}

MeshData Shapes::Character() {
  MeshData m;
  auto at = [](Vec3 p) { return Mat4::TRS(p, Quat::Identity(), Vec3::One()); };
  m.Append(Box({0.18f, 0.85f, 0.2f}), at({0.12f, 0.425f, 0}));   // legs
  m.Append(Box({0.18f, 0.85f, 0.2f}), at({-0.12f, 0.425f, 0}));
  // Spans 0.85 to 1.45, resting on the legs' tops; the head then reaches from 1.46 to 1.78.
  m.Append(Box({0.5f, 0.6f, 0.28f}), at({0, 1.15f, 0}));          // torso
  m.Append(Box({0.13f, 0.6f, 0.15f}), at({0.33f, 1.15f, 0}));     // arms
  m.Append(Box({0.13f, 0.6f, 0.15f}), at({-0.33f, 1.15f, 0}));
  m.Append(Sphere(0.16f, 8, 12), at({0, 1.62f, 0}));              // head
  return m;
}

}  // namespace kl

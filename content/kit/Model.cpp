/*
 * Builds meshes by appending faces to the part of their material. Box, Gable, Cylinder and Flat
 * work out corners and pass them to Quad and Triangle, which are where vertices and indices get
 * written. Faces share no vertices, so each keeps its own flat normal and edges look hard. The
 * solids have no underside, so one seen from below is open.
 */
#include "content/kit/Model.h"

#include <cmath>

namespace kl::content::kit {
namespace {

// At 90 degrees +Z turns to +X and +X to -Z.
Vec3 Turn(Vec3 v, float yaw) {
  const float a = yaw * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

bool Model::Empty() const {
  for (const MeshData& m : parts)
    if (!m.Empty()) return false;
  return true;
}

size_t Model::VertexCount() const {
  size_t n = 0;
  for (const MeshData& m : parts) n += m.vertices.size();
  return n;
}

// Front faces wind counter-clockwise seen from outside; the normal follows the winding.
void Model::Quad(KitMaterial m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uv) {
  MeshData& mesh = Part(m);
  // The normal comes from the first three corners, so they must not lie in one line, and the
  // fourth should lie in their plane.
  const Vec3 n = Normalize(Cross(b - a, c - a));
  // Indices count from the vertices already in this part: after one quad the next gets 4, 5, 6 and
  // 4, 6, 7. Take it before adding vertices.
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (Vec3 p : {a, b, c, d}) mesh.vertices.push_back({p, n, uv});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Model::Quad(KitMaterial m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uva, Vec2 uvb, Vec2 uvc, Vec2 uvd) {
  MeshData& mesh = Part(m);
  const Vec3 n = Normalize(Cross(b - a, c - a));
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({a, n, uva});
  mesh.vertices.push_back({b, n, uvb});
  mesh.vertices.push_back({c, n, uvc});
  mesh.vertices.push_back({d, n, uvd});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Model::Triangle(KitMaterial m, Vec3 a, Vec3 b, Vec3 c, Vec2 uv) {
  MeshData& mesh = Part(m);
  const Vec3 n = Normalize(Cross(b - a, c - a));
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (Vec3 p : {a, b, c}) mesh.vertices.push_back({p, n, uv});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

void Model::Box(Vec3 centre, Vec3 size, Paint paint, float yaw, KitMaterial m) {
  const Vec3 h = size * 0.5f;
  // Turned about the box's own centre and then moved, so yaw doesn't shift it.
  auto P = [&](float x, float y, float z) { return centre + Turn({x * h.x, y * h.y, z * h.z}, yaw); };
  const Vec2 uv = Palette::Uv(paint);
  Quad(m, P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), uv);      // +Z
  Quad(m, P(1, -1, -1), P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), uv);  // -Z
  Quad(m, P(1, -1, 1), P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), uv);      // +X
  Quad(m, P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), uv);  // -X
  Quad(m, P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), P(-1, 1, -1), uv);      // +Y
}

void Model::Gable(Vec3 baseCentre, Vec3 size, Paint paint, float yaw) {
  // Height isn't halved, because y runs from 0 at the eaves to 1 at the ridge.
  const Vec3 h{size.x * 0.5f, size.y, size.z * 0.5f};
  auto P = [&](float x, float y, float z) { return baseCentre + Turn({x * h.x, y * h.y, z * h.z}, yaw); };
  const Vec2 uv = Palette::Uv(paint);
  // Two slopes meeting at the ridge (x = 0, top), and the two gable ends.
  Quad(KitMaterial::Palette, P(-1, 0, 1), P(0, 1, 1), P(0, 1, -1), P(-1, 0, -1), uv);
  Quad(KitMaterial::Palette, P(1, 0, -1), P(0, 1, -1), P(0, 1, 1), P(1, 0, 1), uv);
  Triangle(KitMaterial::Palette, P(-1, 0, 1), P(1, 0, 1), P(0, 1, 1), uv);
  Triangle(KitMaterial::Palette, P(1, 0, -1), P(-1, 0, -1), P(0, 1, -1), uv);
}

void Model::Cylinder(Vec3 base, float radius, float topRadius, float height, int segments, Paint paint,
                     KitMaterial m) {
  const Vec2 uv = Palette::Uv(paint);
  const Vec3 top = base + Vec3{0, height, 0};
  for (int i = 0; i < segments; ++i) {
    const float a0 = static_cast<float>(i) / static_cast<float>(segments) * 2 * kPi;
    const float a1 = static_cast<float>(i + 1) / static_cast<float>(segments) * 2 * kPi;
    // Angle 0 is +Z and grows towards +X, which keeps the side faces turned outwards.
    const Vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
    // With a top radius of 0 the side's upper corners meet in the tip, so one triangle does and
    // there is no lid.
    if (topRadius > 0) {
      Quad(m, base + d0 * radius, base + d1 * radius, top + d1 * topRadius, top + d0 * topRadius, uv);
      Triangle(m, top + d0 * topRadius, top + d1 * topRadius, top, uv);
    } else {
      Triangle(m, base + d0 * radius, base + d1 * radius, top, uv);
    }
  }
}

// Each Vec2 holds ground x and z, and the corners go to Quad in reverse order.
void Model::Flat(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float y, Paint paint, KitMaterial m) {
  // Counter-clockwise seen from above is clockwise seen from below, in this left-handed
  // world: the face points up.
  Quad(m, {d.x, y, d.y}, {c.x, y, c.y}, {b.x, y, b.y}, {a.x, y, a.y}, Palette::Uv(paint));
}

void Model::Append(const Model& other, const Mat4& transform) {
  for (size_t i = 0; i < kKitMaterials; ++i)
    if (!other.parts[i].Empty()) parts[i].Append(other.parts[i], transform);
}

}  // namespace kl::content::kit

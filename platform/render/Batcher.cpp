/*
 * Turns a render list into instanced batches in two stages. Cull tests each item's bounding sphere
 * and records item indices for the view and for the shadow map, along with depths_; Sort then
 * packs the drawing order into 64-bit keys and merges neighbours into batches. Both passes append
 * matrices to one instance array, so Build clears it once, before the first Sort.
 */
#include "platform/render/Batcher.h"

#include <algorithm>
#include <array>

#include "platform/render/GpuResources.h"

namespace kl {
namespace {

// A point p is inside when Dot(n, p) + d is at least 0. With n of unit length that sum is a
// distance, comparable with a radius.
struct Plane {
  Vec3 n;
  float d;
};
using Frustum = std::array<Plane, 6>;

// The six planes of a view-projection matrix, pointing inwards.
Frustum FrustumPlanes(const Mat4& m) {
  Frustum planes;
  auto row = [&](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // A clip-space point is visible when x, y and z lie between -w and w, which gives one row sum
  // and one row difference per axis. For the identity matrix the first plane is n = (1, 0, 0), d =
  // 1, so x >= -1.
  Vec4 raw[6] = {{r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w},
                 {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
                 {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w},
                 {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
                 {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w},
                 {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w}};
  for (int i = 0; i < 6; ++i) {
    Vec3 n{raw[i].x, raw[i].y, raw[i].z};
    float len = Length(n);
    // Avoids dividing by zero when a row combination has no direction.
    if (len < 1e-8f) len = 1;
    planes[static_cast<size_t>(i)] = {n / len, raw[i].w / len};
  }
  return planes;
}

// Rejects a sphere only when it lies wholly behind one plane. With the plane x >= -1 and radius
// 0.5, a centre at x = -1.4 stays and one at -1.6 goes. Near a corner a sphere outside the frustum
// can still pass.
bool Inside(const Frustum& frustum, Vec3 centre, float radius) {
  for (const Plane& p : frustum)
    if (Dot(p.n, centre) + p.d < -radius) return false;
  return true;
}

// The columns' lengths are the axis scales of a rotated and scaled model. Taking the largest keeps
// the sphere around a stretched mesh: scales 1, 3, 2 give 3.
float MaxScale(const Mat4& m) {
  float sx = Length({m.At(0, 0), m.At(1, 0), m.At(2, 0)});
  float sy = Length({m.At(0, 1), m.At(1, 1), m.At(2, 1)});
  float sz = Length({m.At(0, 2), m.At(1, 2), m.At(2, 2)});
  return std::max({sx, sy, sz});
}

Vec3 Translation(const Mat4& m) { return {m.At(0, 3), m.At(1, 3), m.At(2, 3)}; }

}  // namespace

void Batcher::Build(const RenderList& list, const GpuResources& gpu, const Mat4& viewProj,
                    const Mat4* lightViewProj, float drawDistance, float shadowDistance) {
  Cull(list, gpu, viewProj, lightViewProj, drawDistance, shadowDistance);
  instanceData_.clear();
  Sort(list, gpu, visible_, true, drawDistance, batches_);
  Sort(list, gpu, casters_, false, drawDistance, shadowBatches_);
  auto firstTransparent = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) {
    return gpu.MaterialAt(b.material).Transparent();
  });
  // Sort puts transparent batches last, so one index splits the list. With none, find_if returns
  // the end and the whole list is opaque.
  opaque_ = static_cast<size_t>(firstTransparent - batches_.begin());
}

void Batcher::Cull(const RenderList& list, const GpuResources& gpu, const Mat4& viewProj,
                   const Mat4* lightViewProj, float drawDistance, float shadowDistance) {
  visible_.clear();
  casters_.clear();
  depths_.resize(list.items.size());
  Frustum planes = FrustumPlanes(viewProj);
  Frustum lightPlanes{};
  if (lightViewProj) lightPlanes = FrustumPlanes(*lightViewProj);
  Vec3 eye = list.camera.position;
  for (uint32_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    const GpuMesh* mesh = gpu.Mesh(item.mesh);
    // Sort and Build call MaterialAt only for items that passed this check. A skipped item's depth
    // is left stale but is not read.
    if (!mesh || !gpu.FindMaterial(item.material)) continue;
    Vec3 centre = Translation(item.model);
    float radius = mesh->radius * MaxScale(item.model);
    // Distance to the sphere's surface, 0 with the camera inside it, so a large object is not
    // dropped while its near side is in range.
    float gap = std::max(Distance(centre, eye) - radius, 0.0f);
    depths_[i] = gap;
    // Casters only where the shadow map looks: the rest would be drawn for nothing.
    if (lightViewProj && item.castsShadow && gap <= shadowDistance &&
        Inside(lightPlanes, centre, radius))
      casters_.push_back(i);
    // Independent of the caster test: an item out of view may still throw a shadow into it.
    if (gap <= drawDistance && Inside(planes, centre, radius)) visible_.push_back(i);
  }
}

void Batcher::Sort(const RenderList& list, const GpuResources& gpu,
                   const std::vector<uint32_t>& items, bool byMaterial, float drawDistance,
                   std::vector<Batch>& out) {
  out.clear();
  sortKeys_.clear();
  for (uint32_t i : items) {
    const DrawItem& item = list.items[i];
    // Key layout: depth in bits 0-15, mesh in 16-36, material in 37-57, transparency in bit 63.
    // The shadow pass uses the mesh alone.
    uint64_t key = static_cast<uint64_t>(item.mesh.value & 0x1fffff) << 16;
    if (byMaterial) {
      // Runs of one material and mesh; inside a run, near to far so the depth test
      // spares the pixels behind. Transparent runs go last and far to near, to blend.
      bool transparent = gpu.MaterialAt(item.material.value).Transparent();
      auto depth = static_cast<uint64_t>(Clamp01(depths_[i] / drawDistance) * 65535.0f);
      // At half the draw distance the depth is 32767, turned into 32768 here; at the full distance
      // 65535 becomes 0 and sorts first.
      if (transparent) depth = 65535 - depth;
      key |= (uint64_t{transparent} << 63) |
             (static_cast<uint64_t>(item.material.value & 0x1fffff) << 37) | depth;
    }
    sortKeys_.emplace_back(key, i);
  }
  // Equal keys fall back to the item index, which keeps the order repeatable.
  std::sort(sortKeys_.begin(), sortKeys_.end());
  for (auto [key, i] : sortKeys_) {
    const DrawItem& item = list.items[i];
    uint32_t material = byMaterial ? item.material.value : 0;
    // Taken before the append: 32 floats already stored make this instance 2.
    int instance = static_cast<int>(instanceData_.size() / kInstanceFloats);
    instanceData_.insert(instanceData_.end(), item.model.m, item.model.m + kInstanceFloats);
    // Whole ids are compared, so ids that share their low 21 bits still get separate batches.
    if (!out.empty() && out.back().mesh == item.mesh.value && out.back().material == material)
      ++out.back().count;
    else
      out.push_back({item.mesh.value, material, instance, 1});
  }
}

}  // namespace kl

#include "content/kit/SceneryBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

namespace kl::content::kit {
namespace {

using Key = std::tuple<int, int, int, bool>;  // chunk x, chunk z, material, shadow

// Flooring before the cast keeps the chunks around zero the same size as the rest: with size 50, x
// = -5 falls in chunk -1, where a bare cast would give 0.
Key KeyAt(Vec3 p, float size, size_t material, bool shadow) {
  return {static_cast<int>(std::floor(p.x / size)), static_cast<int>(std::floor(p.z / size)), static_cast<int>(material),
          shadow};
}

// The triangles from `first` on, last first; each keeps its own corners' order.
void ReverseTriangles(std::vector<uint32_t>& indices, size_t first) {
  auto a = indices.begin() + static_cast<std::ptrdiff_t>(first);
  auto b = indices.end();
  while (b - a >= 6) {
    b -= 3;
    std::swap_ranges(a, a + 3, b);
    a += 3;
  }
}

}  // namespace

void SceneryBatch::Add(std::shared_ptr<const Model> model, const Mat4& transform, bool castsShadow) {
  if (model && !model->Empty()) placements_.push_back({std::move(model), transform, castsShadow});
}

std::vector<SceneryChunk> SceneryBatch::Merge(float chunkSize) const {
  std::map<Key, MeshData> chunks;
  auto origin = [chunkSize](const Key& k) {
    return Vec3{(static_cast<float>(std::get<0>(k)) + 0.5f) * chunkSize, 0,
                (static_cast<float>(std::get<1>(k)) + 0.5f) * chunkSize};
  };
  // Models are shared by many placements: each part's radius is worked out once.
  std::unordered_map<const MeshData*, float> radii;
  auto radius = [&radii](const MeshData& part) {
    auto [it, added] = radii.try_emplace(&part, 0.0f);
    if (added) it->second = part.BoundingRadius();
    return it->second;
  };
  for (const Placement& p : placements_) {
    const Vec3 at = p.transform.MultiplyPoint(Vec3::Zero());
    for (size_t m = 0; m < kKitMaterials; ++m) {
      const MeshData& part = p.model->parts[m];
      if (part.Empty()) continue;
      if (radius(part) < chunkSize * 0.5f) {
        const Key key = KeyAt(at, chunkSize, m, p.castsShadow);
        MeshData& mesh = chunks[key];
        const size_t first = mesh.indices.size();
        mesh.Append(part, Mat4::TRS(origin(key) * -1.0f, Quat::Identity(), Vec3::One()) * p.transform);
        // A model adds its details (windows, doors, bands of glass) after the block they
        // stand on: drawn in the opposite order, the block's pixels behind them fail the
        // depth test instead of being shaded and then covered.
        ReverseTriangles(mesh.indices, first);
        continue;
      }
      for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        Vertex v[3];
        for (int k = 0; k < 3; ++k) {
          v[k] = part.vertices[part.indices[t + static_cast<size_t>(k)]];
          v[k].position = p.transform.MultiplyPoint(v[k].position);
        }
        const Key key = KeyAt((v[0].position + v[1].position + v[2].position) / 3.0f, chunkSize, m, p.castsShadow);
        MeshData& mesh = chunks[key];
        const Vec3 o = origin(key);
        const auto base = static_cast<uint32_t>(mesh.vertices.size());
        for (Vertex& x : v) {
          x.position = x.position - o;
          mesh.vertices.push_back(x);
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
      }
    }
  }
  std::vector<SceneryChunk> out;
  for (auto& [key, mesh] : chunks)
    out.push_back({origin(key), static_cast<KitMaterial>(std::get<2>(key)), std::get<3>(key), std::move(mesh)});
  return out;
}

}  // namespace kl::content::kit

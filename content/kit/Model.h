#pragma once
// A generated low-poly model: one mesh per kit material (most of it on the palette),
// built from boxes, prisms, cylinders and cones in the model's own space (origin on the
// ground, forward +Z). Models are plain data; the level merges them per material.
#include <array>

#include "content/kit/Palette.h"
#include "platform/render/MeshData.h"

namespace kl::content::kit {

// The materials the kit draws with. Palette is opaque and textured by the palette;
// Road carries the road texture the environment picks; Glow is lit from within (lamp
// heads, goal light); Water and Marker are see-through; Pool is a street light's pool;
// Ground is the land around the roads.
enum class KitMaterial : uint8_t { Palette, Road, Glow, Water, Marker, Pool, Ground, Count };
inline constexpr size_t kKitMaterials = static_cast<size_t>(KitMaterial::Count);

class Model {
 public:
  std::array<MeshData, kKitMaterials> parts;

  MeshData& Part(KitMaterial m) { return parts[static_cast<size_t>(m)]; }
  const MeshData& Part(KitMaterial m) const { return parts[static_cast<size_t>(m)]; }
  bool Empty() const;
  size_t VertexCount() const;

  // A box of `size` centred on `centre`, turned `yaw` degrees about Y.
  void Box(Vec3 centre, Vec3 size, Paint paint, float yaw = 0, KitMaterial m = KitMaterial::Palette);
  // A gable roof: a prism over a `size` footprint whose ridge runs along local Z.
  void Gable(Vec3 baseCentre, Vec3 size, Paint paint, float yaw = 0);
  // An upright cylinder (or a cone, with `topRadius` 0) standing on `base`.
  void Cylinder(Vec3 base, float radius, float topRadius, float height, int segments, Paint paint,
                KitMaterial m = KitMaterial::Palette);
  // A flat quad on the ground at height `y`, from corners a b c d counter-clockwise seen from above.
  void Flat(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float y, Paint paint, KitMaterial m = KitMaterial::Palette);
  // Appends another model moved by `transform`.
  void Append(const Model& other, const Mat4& transform);

  // One face, counter-clockwise seen from the side it faces (in this left-handed world:
  // b - a, then c - a, turn the way the normal points).
  void Quad(KitMaterial m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uv);
  void Quad(KitMaterial m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uva, Vec2 uvb, Vec2 uvc, Vec2 uvd);
  void Triangle(KitMaterial m, Vec3 a, Vec3 b, Vec3 c, Vec2 uv);
};

}  // namespace kl::content::kit

#pragma once
// What one frame draws, as plain data: the engine fills it from its objects each frame,
// so the renderer knows nothing of the scene graph.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RenderIds.h"

namespace kl {

struct Camera {
  Vec3 position;
  Quat rotation;        // looks along its +Z, +Y up
  float fovY = 60;      // degrees
  float nearPlane = 0.3f;
  float farPlane = 1000;  // clipped further by the quality's draw distance

  Mat4 View() const;
  Mat4 Projection(float aspect) const;
};

struct DirectionalLight {
  Vec3 direction = Normalize(Vec3{-0.4f, -1.0f, 0.3f});  // where the light travels
  Vec3 color{1, 0.97f, 0.9f};
  Vec3 ambient{0.35f, 0.38f, 0.45f};
  bool shadows = true;
};

// The sky is a vertical gradient drawn behind everything; the horizon colour is also
// the fog colour, so distant items fade into it rather than pop.
struct SkyColors {
  Vec3 zenith{0.25f, 0.45f, 0.85f};
  Vec3 horizon{0.75f, 0.85f, 0.95f};
  Vec3 ground{0.45f, 0.45f, 0.42f};
};

// A lamp of the scene: a point light shining every way, or a spot light down a cone.
// Light falls smoothly to nothing at `range`; a spot's edge softens from `innerAngle`
// to `outerAngle` (degrees off its axis). `color` may be brighter than 1.
struct Light {
  enum class Kind { Point, Spot };
  Kind kind = Kind::Point;
  Vec3 position;
  Vec3 direction = Vec3::Forward();  // spots: where the cone points
  Vec3 color{1, 0.85f, 0.6f};
  float range = 12;
  float innerAngle = 20;
  float outerAngle = 30;
};

struct DrawItem {
  MeshId mesh;
  MaterialId material;
  Mat4 model;
  // Off for the ground and other floors: they shadow nothing, and a large one covers
  // the whole shadow map.
  bool castsShadow = true;
};

// A camera-facing round sprite, e.g. one particle: drawn after the see-through items,
// fogged, never shadowing. `size` is its diameter in metres.
struct Billboard {
  Vec3 position;
  float size = 1;
  Vec4 color{1, 1, 1, 1};
};

enum class BillboardBlend {
  Alpha,     // smoke, dust, water, snow: drawn far to near over what is behind
  Additive,  // sparks: light added to what is behind, in any order
  Glow,      // flames: covering like Alpha, but their own light, unlit by the scene
};

struct RenderList {
  Camera camera;
  DirectionalLight light;
  SkyColors sky;
  std::vector<DrawItem> items;
  std::vector<Billboard> alphaBillboards, additiveBillboards, glowBillboards;
  // Any number: each frame the renderer lights with those nearest the view, up to
  // Renderer::kMaxPointLights points and kMaxSpotLights spots. None is the day path,
  // which costs nothing for them.
  std::vector<Light> lights;
  // Whether the scene's lamps are lit under this sky (night): the frame's filler
  // gathers them only then.
  bool lampsLit = false;
  // The ground's height, where the lamps' pools fall (see Renderer's lamp map).
  float groundHeight = 0;

  void Clear() {
    items.clear();
    alphaBillboards.clear();
    additiveBillboards.clear();
    glowBillboards.clear();
    lights.clear();
  }
  std::vector<Billboard>& Billboards(BillboardBlend blend) {
    switch (blend) {
      case BillboardBlend::Additive: return additiveBillboards;
      case BillboardBlend::Glow: return glowBillboards;
      case BillboardBlend::Alpha: break;
    }
    return alphaBillboards;
  }
  void Add(MeshId mesh, MaterialId material, const Mat4& model) {
    items.push_back({mesh, material, model, true});
  }
};

}  // namespace kl

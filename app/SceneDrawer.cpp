/*
 * Builds the list the renderer draws from. Fill starts the list anew, sets the camera, then adds
 * meshes, particles and, when the list calls for them, lamps; Add appends a single mesh to a list
 * the caller has prepared. Both get their handles from MeshFor and MaterialFor, which create what
 * is not there yet and keep it in shapes_ and materials_ for later frames.
 */
#include "app/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/LightSource.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/particles/ParticleEmitter.h"
#include "platform/vehicle/SceneCamera.h"

namespace kl::app {
namespace {

// Custom gives empty data, because its mesh comes with the MeshRenderer and is not built here.
MeshData ShapeData(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box: return Shapes::Box();
    case MeshShape::Cylinder: return Shapes::Cylinder();
    case MeshShape::Sphere: return Shapes::Sphere();
    case MeshShape::CarBody: return Shapes::Car().body;
    case MeshShape::CarCabin: return Shapes::Car().cabin;
    case MeshShape::CarWheel: return Shapes::Car().wheel;
    case MeshShape::Character: return Shapes::Character();
    case MeshShape::Custom: break;
  }
  return {};
}

// Clamps each channel to 0..1 and rounds it to a byte, red highest: (1, 0.5, 0, 1) becomes
// 0xFF8000FF. Colours that round to the same bytes get the same key.
uint32_t ColorKey(Vec4 c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return byte(c.x) << 24 | byte(c.y) << 16 | byte(c.z) << 8 | byte(c.w);
}

// With no drawn scene camera the default Camera is returned, so a list can still be filled.
Camera CameraOf(const Engine&) {
  Camera camera;
  if (SceneCamera* drawn = SceneCamera::Drawn()) {
    camera.position = drawn->transform().position();
    camera.rotation = drawn->transform().rotation();
    camera.fovY = drawn->fov;
  }
  return camera;
}

}  // namespace

SceneDrawer::SceneDrawer(Renderer& renderer) : renderer_(renderer) {
  // shapes_ ends at Character, so a built-in shape placed after it in the enum would need a longer
  // array.
  for (size_t i = 0; i < shapes_.size(); ++i) {
    const auto shape = static_cast<MeshShape>(i);
    if (shape != MeshShape::Custom) shapes_[i] = renderer_.CreateMesh(ShapeData(shape));
  }
}

void SceneDrawer::Fill(const Engine& engine, RenderList& list) {
  list.Clear();
  list.camera = CameraOf(engine);
  for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled()) continue;
    MeshId mesh = MeshFor(*r);
    // A Custom renderer whose mesh is not set ends here and draws nothing.
    if (!mesh.Valid()) continue;
    list.items.push_back({mesh, MaterialFor(*r), r->WorldMatrix(), r->castsShadow});
  }
  // Particles move only here, on drawn frames: headless they cost and change nothing.
  ParticleEmitter::DrawAll(engine, list);
  // Lamps light only under a sky that lights them (night); by day none is gathered.
  if (list.lampsLit)
    for (LightSource* l : engine.FindObjectsOfType<LightSource>())
      if (l->enabled()) list.lights.push_back(l->ToLight());
}

// Neither clears the list nor sets its camera, and does not ask whether the renderer is enabled.
void SceneDrawer::Add(const MeshRenderer& r, RenderList& list) {
  const MeshId mesh = MeshFor(r);
  if (mesh.Valid()) list.items.push_back({mesh, MaterialFor(r), r.WorldMatrix(), r.castsShadow});
}

MeshId SceneDrawer::MeshFor(const MeshRenderer& r) {
  // Returns before the lookup below, so Custom does not index shapes_.
  if (r.shape == MeshShape::Custom) return r.mesh;
  MeshId& id = shapes_[static_cast<size_t>(r.shape)];
  if (!id.Valid()) id = renderer_.CreateMesh(ShapeData(r.shape));
  return id;
}

// A material set on the renderer wins, and its colour is then not used here.
MaterialId SceneDrawer::MaterialFor(const MeshRenderer& r) {
  if (r.material.Valid()) return r.material;
  const uint32_t key = ColorKey(r.color);
  auto it = materials_.find(key);
  if (it != materials_.end()) return it->second;
  Material material;
  material.color = r.color;
  // The first renderer with a key gives the material its exact colour; later ones that round to
  // the same key share it.
  return materials_[key] = renderer_.CreateMaterial(material);
}

}  // namespace kl::app

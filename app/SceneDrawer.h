#pragma once
// Turns the scene into the renderer's plain data each frame: the camera from the
// drawn scene camera (SceneCamera::Drawn), one draw item for every active, enabled
// MeshRenderer, and the particles of every active emitter. Built-in shapes are
// uploaded once; a colour becomes one material, shared by everything of that colour.
#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"

namespace kl {
class Engine;
class Renderer;
}  // namespace kl

namespace kl::app {

class SceneDrawer {
 public:
  // Uploads every built-in shape now, at start-up, rather than in the first frame of
  // the scene that first shows it.
  explicit SceneDrawer(Renderer& renderer);

  void Fill(const Engine& engine, RenderList& list);
  // One renderer's draw item, as Fill makes it, whether or not its object is switched
  // on (the pictures drawn off screen of models kept out of the scene).
  void Add(const MeshRenderer& r, RenderList& list);

 private:
  MeshId MeshFor(const MeshRenderer& r);
  MaterialId MaterialFor(const MeshRenderer& r);

  Renderer& renderer_;
  std::array<MeshId, static_cast<size_t>(MeshShape::Character) + 1> shapes_{};
  std::unordered_map<uint32_t, MaterialId> materials_;  // by 8-bit RGBA
};

}  // namespace kl::app

#pragma once
// Draws a frame's billboards (particles) into the scene target after the see-through
// items: all of them, covering and additive alike, in one instanced draw, sorted far
// to near so covering sprites blend over what is behind. Depth-tested against the
// world, never written; a sprite so near the camera that it would cover most of the
// picture is left out. Main thread, on the renderer's GL context.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RenderList.h"

namespace kl {

class ShaderProgram;

class ParticleRenderer {
 public:
  // Null, with a log line, when its shaders do not build on this GL.
  static std::unique_ptr<ParticleRenderer> Create();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  struct View {
    Camera camera;  // already clipped to the draw distance
    Mat4 viewProj;
    Vec3 fogColor;
    Vec2 fog;  // fog = depth * x + y, as the lit pass
    // Covering sprites take the scene's light (smoke is dark at night); additive ones
    // are light themselves.
    Vec3 tint{1, 1, 1};
  };
  // Returns the billboards drawn (those in front of the camera, within its far plane).
  int Draw(const RenderList& list, const View& view, int& drawCalls);

 private:
  static constexpr int kInstanceFloats = 9;  // centre, size, colour, kind (see particle.vert)

  ParticleRenderer() = default;
  bool Init();
  void Gather(const std::vector<Billboard>& billboards, float additive, const View& view);

  std::unique_ptr<ShaderProgram> program_;
  unsigned vao_ = 0, buffer_ = 0;
  // Kept from frame to frame so a frame does not allocate.
  std::vector<std::pair<float, uint32_t>> order_;  // depth, index into staged_
  std::vector<float> staged_, instances_;
};

}  // namespace kl

#pragma once
// Draws the 2D interface over the finished 3D frame: an OverlayBatch's rectangles,
// images and text, in pixels with y down, blended in the order they were added. Runs of
// one texture are one draw. Main thread, on the renderer's GL context.
#include <memory>
#include <vector>

#include "platform/render/OverlayBatch.h"

namespace kl {

class GpuResources;
class ShaderProgram;
class TextRenderer;

class OverlayRenderer {
 public:
  // Null, with a log line, when its shaders do not build on this GL.
  static std::unique_ptr<OverlayRenderer> Create();
  ~OverlayRenderer();
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;

  // Into the window's framebuffer; returns the draw calls made. Text needs `text` (null:
  // text items are skipped); an image whose texture is gone draws nothing.
  int Draw(const OverlayBatch& overlay, int width, int height, const GpuResources& gpu,
           TextRenderer* text);

 private:
  struct Run {
    unsigned texture;
    int first, count;
  };

  OverlayRenderer() = default;
  bool Init();
  void AddItem(const OverlayItem& item, unsigned texture, OverlayRect rect, OverlayRect uv);

  std::unique_ptr<ShaderProgram> program_, plainProgram_;  // textured; untextured
  unsigned vao_ = 0, vbo_ = 0;
  std::vector<float> vertices_;  // kept from frame to frame so a frame does not allocate
  std::vector<Run> runs_;
};

}  // namespace kl

#pragma once
// An off-screen target of its own size: a colour texture with alpha and a depth buffer
// behind one framebuffer, so a small scene can be drawn into a picture instead of the
// window. Main thread, on the window's context; invalid when the GL refuses it.
#include <cstdint>
#include <vector>

namespace kl {

class RenderTexture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  bool Valid() const { return fbo_ != 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  unsigned Framebuffer() const { return fbo_; }
  unsigned ColorTexture() const { return color_; }

  // Binds it as the draw target over its whole size and clears colour (to clear
  // black, alpha 0) and depth.
  void BeginDraw();
  // Its colour as RGBA bytes, top row first (the order textures are made from).
  std::vector<uint8_t> ReadPixels() const;

  // A new empty RGBA8 texture, filtered linearly and clamped at its edges: what an
  // off-screen colour target draws into. Left unbound.
  static unsigned MakeColorTexture(int width, int height);

 private:
  int width_ = 0, height_ = 0;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace kl

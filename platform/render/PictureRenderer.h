#pragma once
// Draws a small scene once into a picture instead of the window: a model seen from the
// list's camera, lit by its light, on a see-through background (no sky, no fog, no
// shadow map, no lamps). The picture is drawn larger and averaged down, so its edges
// are smooth without a multisample target. For interface pictures made at start-up
// (the garage's vehicles); main thread, between frames, on the window's context.
#include <cstdint>
#include <vector>

#include "platform/render/RenderList.h"

namespace kl {

class Renderer;

class PictureRenderer {
 public:
  // RGBA bytes (straight alpha), top row first, width*height*4; empty when the GL
  // cannot make the target. `supersample` is the side of the square of samples
  // averaged into one pixel (1 to 4).
  static std::vector<uint8_t> Draw(Renderer& renderer, const RenderList& list, int width, int height,
                                   int supersample = 2);

  // Averages each `factor`-square of premultiplied samples into one straight-alpha pixel.
  static std::vector<uint8_t> Downsample(const std::vector<uint8_t>& samples, int width, int height, int factor);
};

}  // namespace kl

#include "platform/render/PictureRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderProgram.h"

namespace kl {

std::vector<uint8_t> PictureRenderer::Draw(Renderer& r, const RenderList& list, int width, int height,
                                           int supersample) {
  if (width <= 0 || height <= 0) return {};
  const int factor = std::clamp(supersample, 1, 4);
  RenderTexture target(width * factor, height * factor);
  if (!target.Valid()) return {};

  // The frame's view is borrowed for the picture and given back, so a picture made
  // between two frames leaves the next one as it would have been.
  const Renderer::FrameView saved = r.frame_;
  Renderer::FrameView& f = r.frame_;
  f.width = target.Width();
  f.height = target.Height();
  f.camera = list.camera;
  f.camera.nearPlane = std::clamp(f.camera.nearPlane, 0.01f, f.camera.farPlane * 0.5f);
  f.projection = f.camera.Projection(static_cast<float>(width) / static_cast<float>(height));
  f.viewProj = f.projection * f.camera.View();
  f.shadows = false;
  f.lightViewProj = Mat4::Identity();
  f.points.clear();
  f.spots.clear();
  f.lit = r.litProgram_.get();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // as the frame's passes: the view mirrors the left-handed world
  glDisable(GL_BLEND);
  r.CullAndBatch(list);
  target.BeginDraw();

  ShaderProgram& lit = r.UseLit(list, Vec2{0, 0});  // no fog: the picture is seen up close
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  r.DrawBatches(r.batcher_.Opaque(), lit, true);
  if (!r.batcher_.Transparent().empty()) {
    // Alpha adds up as coverage, so glass over the clear background stays see-through
    // and glass over the body stays solid: the picture is premultiplied throughout.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    r.DrawBatches(r.batcher_.Transparent(), lit, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glActiveTexture(GL_TEXTURE0);
  std::vector<uint8_t> samples = target.ReadPixels();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  r.frame_ = saved;
  r.CheckErrors();
  return Downsample(samples, width, height, factor);
}

std::vector<uint8_t> PictureRenderer::Downsample(const std::vector<uint8_t>& samples, int width, int height,
                                                 int factor) {
  const size_t wide = static_cast<size_t>(width) * static_cast<size_t>(factor);
  if (width <= 0 || height <= 0 || factor <= 0 ||
      samples.size() != wide * static_cast<size_t>(height) * static_cast<size_t>(factor) * 4)
    return {};
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) {
          const size_t at = ((static_cast<size_t>(y * factor + j)) * wide + static_cast<size_t>(x * factor + i)) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += samples[at + static_cast<size_t>(c)];
        }
      uint8_t* px = &out[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      const float n = static_cast<float>(factor * factor);
      const float alpha = sum[3] / n;
      px[3] = static_cast<uint8_t>(std::lround(alpha));
      // Straight colour: the premultiplied sum over the coverage; none where nothing is.
      for (int c = 0; c < 3; ++c)
        px[c] = sum[3] > 0 ? static_cast<uint8_t>(std::lround(std::min(255.0f, sum[c] * 255.0f / sum[3]))) : 0;
    }
  return out;
}

}  // namespace kl

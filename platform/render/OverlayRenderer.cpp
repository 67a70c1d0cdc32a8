/*
 * Turns an overlay batch into one vertex stream and draws it over the window in as few calls as
 * the order allows. Draw first resolves each item to a GL texture, skipping those that have none,
 * and AddItem appends six vertices and extends or starts a run. Only then does it touch GL state,
 * upload the stream and issue one call per run. The vertex and run lists are shared between the
 * two steps and rebuilt by each Draw.
 */
#include "platform/render/OverlayRenderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "platform/render/GpuResources.h"
#include "platform/render/Shaders.h"  // generated from shaders/ at build time
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextRenderer.h"

namespace kl {
namespace {

// The stride, the attribute sizes in Init and the array built in AddItem must all agree with this
// count.
constexpr int kVertexFloats = 14;  // position 2, uv 2, colour 4, local 2, fill 4

}  // namespace

std::unique_ptr<OverlayRenderer> OverlayRenderer::Create() {
  std::unique_ptr<OverlayRenderer> overlay(new OverlayRenderer());
  if (!overlay->Init()) return nullptr;
  return overlay;
}

bool OverlayRenderer::Init() {
  program_ = ShaderProgram::Build("overlay", shaders::kOverlayVert, shaders::kOverlayFrag);
  // The same fragment source built with a define in front, for runs that use the white texture.
  plainProgram_ = ShaderProgram::Build("overlay plain", shaders::kOverlayVert,
                                       "#define KL_PLAIN 1\n" + std::string(shaders::kOverlayFrag));
  if (!program_ || !plainProgram_) return false;
  program_->Use();
  // Texture unit 0 is the one Draw makes active before it binds each run's texture.
  program_->Set("uTexture", 0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kVertexFloats * sizeof(float);
  const GLint sizes[] = {2, 2, 4, 2, 4};
  size_t offset = 0;
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    // Offsets run 0, 2, 4, 8, 10 in floats and end at 14, the whole vertex.
    offset += static_cast<size_t>(sizes[i]);
  }
  glBindVertexArray(0);
  return true;
}

OverlayRenderer::~OverlayRenderer() {
  // After a failed Init the names are still 0, which GL ignores.
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

int OverlayRenderer::Draw(const OverlayBatch& overlay, int width, int height,
                          const GpuResources& gpu, TextRenderer* text) {
  if (overlay.Items().empty()) return 0;
  vertices_.clear();
  runs_.clear();
  for (const OverlayItem& item : overlay.Items()) {
    OverlayRect rect = item.rect;
    OverlayRect uv = item.uv;
    unsigned texture = gpu.WhiteTexture();
    if (!item.text.empty()) {
      const TextRenderer::Image* image = text ? text->Get(item.text, item.textSize) : nullptr;
      texture = image ? gpu.GlTexture(image->texture) : 0;
      // Text is skipped without a text renderer, without an image, or when the image's texture is
      // gone.
      if (!texture) continue;
      // The size comes from the rendered text; the item gives only the top left corner.
      rect.width = static_cast<float>(image->width);
      rect.height = static_cast<float>(image->height);
      uv = {0, 0, 1, 1};
    } else if (item.texture.Valid()) {
      texture = gpu.GlTexture(item.texture);
      if (!texture) continue;  // freed texture: draw nothing rather than white
    }
    AddItem(item, texture, rect, uv);
  }
  // When every item was skipped, GL state is left untouched.
  if (runs_.empty()) return 0;

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Passing height as the bottom and 0 as the top makes y grow downwards, as in the batch's
  // pixels.
  const Mat4 projection = Mat4::Ortho(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1);
  for (ShaderProgram* program : {plainProgram_.get(), program_.get()}) {
    program->Use();
    program->Set("uProjection", projection);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Fresh storage each frame spares the driver from waiting for draws that still read the old
  // data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
               vertices_.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  const unsigned white = gpu.WhiteTexture();
  const ShaderProgram* inUse = nullptr;
  for (const Run& run : runs_) {
    ShaderProgram* program = run.texture == white ? plainProgram_.get() : program_.get();
    if (program != inUse) {
      program->Use();
      inUse = program;
    }
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }
  glBindVertexArray(0);
  // Puts back depth testing and culling and turns blending off again, undoing the setup above.
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  return static_cast<int>(runs_.size());
}

void OverlayRenderer::AddItem(const OverlayItem& item, unsigned texture, OverlayRect r,
                              OverlayRect uv) {
  float radial = 0;
  if (item.fill.method == FillMethod::Horizontal) {
    float a = item.fill.amount;
    // Rect and uv are cut by the same share, so the image is cropped, not squeezed. At width 100
    // and amount 0.25 the cut is 75 and 25 pixels remain; reversed, they start 75 further right.
    float cut = r.width * (1 - a), uvCut = uv.width * (1 - a);
    if (item.fill.reversed) {
      r.x += cut;
      uv.x += uvCut;
    }
    r.width -= cut;
    uv.width -= uvCut;
  } else if (item.fill.method == FillMethod::Radial360 && item.fill.amount < 1) {
    // A full sweep keeps 0, so it is drawn like an image without a fill.
    radial = 2;
  }
  const Vec4& c = item.color;
  float corners[4][4] = {{r.x, r.y, 0, 0},
                         {r.x + r.width, r.y, 1, 0},
                         {r.x + r.width, r.y + r.height, 1, 1},
                         {r.x, r.y + r.height, 0, 1}};
  if (item.rotation != 0) {
    // Screen y points down, so a counter-clockwise turn on screen is clockwise in these axes.
    const float radians = item.rotation * kDeg2Rad;
    const float cs = std::cos(radians), sn = std::sin(radians);
    for (auto& k : corners) {
      // At 90 degrees a corner 10 right of the pivot (dx 10, dy 0) lands 10 above it.
      const float dx = k[0] - item.pivot.x, dy = k[1] - item.pivot.y;
      k[0] = item.pivot.x + dx * cs + dy * sn;
      k[1] = item.pivot.y - dx * sn + dy * cs;
    }
  }
  for (int index : {0, 1, 2, 0, 2, 3}) {
    const float* k = corners[index];
    // Local coordinates stay 0..1 over the whole image so the radial sweep is centred.
    float v[kVertexFloats] = {k[0], k[1], uv.x + uv.width * k[2], uv.y + uv.height * k[3],
                              c.x,  c.y,  c.z, c.w, k[2], k[3], radial,
                              item.fill.amount, item.fill.reversed ? 1.0f : 0.0f, 0};
    vertices_.insert(vertices_.end(), v, v + kVertexFloats);
  }
  // The six vertices are already in the list, so the run starts six before its end: for a second
  // item, 12 - 6 = 6.
  int first = static_cast<int>(vertices_.size() / kVertexFloats) - 6;
  // Only the last run may grow, since joining an earlier one would change the drawing order.
  // Textures A, B, A make three runs.
  if (!runs_.empty() && runs_.back().texture == texture)
    runs_.back().count += 6;
  else
    runs_.push_back({texture, first, 6});
}

}  // namespace kl

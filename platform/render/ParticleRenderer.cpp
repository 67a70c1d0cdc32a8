/*
 * Draws the frame's sprites as instanced quads. Draw has Gather filter the three billboard lists
 * into staged_, with a depth and record index for each kept sprite in order_. It sorts order_,
 * copies the records in that order into instances_, and uploads and draws them with one call. The
 * attribute layout in Init, the record written in Gather and kInstanceFloats must agree.
 */
#include "platform/render/ParticleRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/Shaders.h"  // generated from shaders/ at build time
#include "platform/render/ShaderProgram.h"

namespace kl {

std::unique_ptr<ParticleRenderer> ParticleRenderer::Create() {
  std::unique_ptr<ParticleRenderer> renderer(new ParticleRenderer());
  if (!renderer->Init()) return nullptr;
  return renderer;
}

bool ParticleRenderer::Init() {
  program_ = ShaderProgram::Build("particle", shaders::kParticleVert, shaders::kParticleFrag);
  if (!program_) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr GLsizei kStride = kInstanceFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, kStride, nullptr);
  // A divisor of 1 moves the attribute on once per instance. The other two do the same, so the
  // four vertices of a sprite read identical values and nothing in the buffer tells its corners
  // apart.
  glVertexAttribDivisor(0, 1);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(8 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  return true;
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
}

void ParticleRenderer::Gather(const std::vector<Billboard>& billboards, float additive,
                              const View& view) {
  Vec3 forward = view.camera.rotation * Vec3::Forward();
  // A sprite right in front of the lens would cover much of the screen, and software GL
  // pays for every pixel it blends: one taller than this share of the picture is left out.
  constexpr float kMostOfTheScreen = 0.6f;
  // Height of the picture at depth 1, from fovY in degrees; dividing by 360 also halves the angle.
  // At 90 degrees it is 2, so `nearest` is about 0.83 and a sprite of size 3 is left out when
  // nearer than 2.5.
  float viewHeight = 2 * std::tan(view.camera.fovY * 3.14159265f / 360);
  float nearest = 1 / (kMostOfTheScreen * viewHeight);  // depth per metre of size
  for (const Billboard& b : billboards) {
    float depth = Dot(b.position - view.camera.position, forward);
    float radius = b.size * 0.5f;
    // Half the size is allowed for, so a sprite whose centre is just past the far plane still
    // draws.
    if (depth + radius < view.camera.nearPlane || depth - radius > view.camera.farPlane) continue;
    if (depth < b.size * nearest) continue;
    // The index must be taken before the insert: with 18 floats staged, the new record is number
    // 2.
    order_.push_back({depth, static_cast<uint32_t>(staged_.size() / kInstanceFloats)});
    staged_.insert(staged_.end(), {b.position.x, b.position.y, b.position.z, b.size, b.color.x,
                                   b.color.y, b.color.z, b.color.w, additive});
  }
}

int ParticleRenderer::Draw(const RenderList& list, const View& view, int& drawCalls) {
  order_.clear();
  staged_.clear();
  // The three lists go through one sort, so a near sprite of one kind can blend over a far one of
  // another.
  Gather(list.alphaBillboards, 0, view);
  Gather(list.additiveBillboards, 1, view);
  Gather(list.glowBillboards, 2, view);
  // Nothing is uploaded and `drawCalls` stays as it was.
  if (order_.empty()) return 0;
  std::sort(order_.begin(), order_.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  // Sorting moved only the small pairs; the nine-float records are copied once, into their final
  // order.
  instances_.resize(staged_.size());
  float* out = instances_.data();
  for (const auto& [depth, index] : order_) {
    std::copy_n(staged_.data() + static_cast<size_t>(index) * kInstanceFloats, kInstanceFloats, out);
    out += kInstanceFloats;
  }

  program_->Use();
  program_->Set("uViewProj", view.viewProj);
  program_->Set("uCameraRight", view.camera.rotation * Vec3::Right());
  program_->Set("uCameraUp", view.camera.rotation * Vec3::Up());
  program_->Set("uCameraPos", view.camera.position);
  program_->Set("uCameraForward", view.camera.rotation * Vec3::Forward());
  program_->Set("uFogColor", view.fogColor);
  program_->Set("uFog", view.fog);
  program_->Set("uTint", view.tint);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // A fresh store each frame, so the driver need not wait for last frame's draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
               instances_.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  // The source colour is added unscaled and its alpha only dims what is behind: alpha 0 purely
  // adds, alpha 1 replaces. One blend state thus serves both covering and additive sprites.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Sprites must not hide each other through the depth buffer. The depth test itself is not set
  // here, so it has to be on already.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(order_.size()));
  ++drawCalls;
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  // Must be restored: while the mask is off, clearing the depth buffer has no effect either.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return static_cast<int>(order_.size());
}

}  // namespace kl

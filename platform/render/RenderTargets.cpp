/*
 * Owns the offscreen framebuffers: a depth-only shadow map, and a scene target that exists only
 * when multisampling or a render scale needs it. Both setters compare the request with the last
 * one and rebuild only on a change, so they can be called repeatedly at little cost. A framebuffer
 * that turns out incomplete is deleted and its name set to 0, the mark that it is not there. All
 * of it, the destructor included, needs the GL context current.
 */
#include "platform/render/RenderTargets.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace kl {

RenderTargets::~RenderTargets() {
  DeleteShadowMap();
  DeleteScene();
}

void RenderTargets::DeleteShadowMap() {
  // GL ignores the name 0, so this also works when nothing, or only part, was made.
  glDeleteTextures(1, &shadowTexture_);
  glDeleteFramebuffers(1, &shadowFbo_);
  shadowTexture_ = shadowFbo_ = 0;
}

void RenderTargets::DeleteScene() {
  glDeleteFramebuffers(1, &sceneFbo_);
  glDeleteRenderbuffers(1, &sceneColor_);
  glDeleteRenderbuffers(1, &sceneDepth_);
  glDeleteFramebuffers(1, &resolveFbo_);
  glDeleteRenderbuffers(1, &resolveColor_);
  sceneFbo_ = sceneColor_ = sceneDepth_ = resolveFbo_ = resolveColor_ = 0;
}

void RenderTargets::SetShadowMapSize(int size) {
  // The size is remembered even when the build fails, so a failing size is not tried again on
  // every call.
  if (size == shadowSize_) return;
  DeleteShadowMap();
  shadowSize_ = size;
  if (size <= 0) return;
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  // 16 bits is plenty over a shadow box of tens of metres, and halves what the
  // software rasteriser clears and reads each frame.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering with compare gives 2x2 percentage-closer filtering for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the result of comparing a reference depth with the stored one, instead
  // of the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading colour are both turned off.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("render: shadow framebuffer incomplete; shadows off");
    DeleteShadowMap();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

// False, with the framebuffer deleted, when the GL cannot draw into it.
bool Complete(unsigned& fbo) {
  // The check looks at the bound framebuffer, not at the argument, so the caller must have bound
  // fbo first.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  glDeleteFramebuffers(1, &fbo);
  fbo = 0;
  return false;
}

}  // namespace

void RenderTargets::EnsureScene(int width, int height, int samples, bool scaled) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamping comes before the comparison below. If 8 is asked where the GL allows 4, the stored 4
  // matches next time and nothing is rebuilt.
  samples = std::min(samples, static_cast<int>(maxSamples));
  if (samples <= 1) samples = 0;
  if (width == width_ && height == height_ && samples == samples_ && scaled == scaled_) return;
  width_ = width;
  height_ = height;
  samples_ = samples;
  scaled_ = scaled;
  DeleteScene();
  // With no multisampling and no scale the scene needs no target of its own, and all names stay 0.
  if ((samples == 0 && !scaled) || width <= 0 || height <= 0) return;
  // A count of 0 makes plain storage, as glRenderbufferStorage would.
  glGenRenderbuffers(1, &sceneColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &sceneDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &sceneFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  if (!Complete(sceneFbo_)) {
    LogError("render: scene framebuffer incomplete; drawing straight into the window");
  } else if (samples > 0 && scaled) {
    // GL does not stretch a multisampled image in a blit, so a scaled one needs a single-sample
    // copy of the same size to resolve into first.
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    if (!Complete(resolveFbo_)) {
      // Without it the scaled scene cannot be stretched: drawn at the window's size.
      LogError("render: resolve framebuffer incomplete; drawing without the render scale");
      // The colour and depth storage stays allocated until the next DeleteScene.
      glDeleteFramebuffers(1, &sceneFbo_);
      sceneFbo_ = 0;
    }
  }
  // Leaves the window's framebuffer bound on success and failure alike.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace kl

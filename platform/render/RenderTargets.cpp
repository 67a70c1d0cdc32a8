/*
 * Owns the GL objects behind the shadow map and the multisampled scene target. Each setter
 * compares the request with the one it last stored and returns early when nothing changed, so
 * EnsureScene can be called every frame. Otherwise the old objects are deleted and new ones made.
 * A target that is off or could not be built leaves its framebuffer name at 0, which callers read
 * as "no shadows" or "draw into the window".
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

// GL ignores the name 0 when deleting, so this works on a map never made. shadowSize_ is left
// alone: after a failed build the same size is not tried again each call.
void RenderTargets::DeleteShadowMap() {
  glDeleteTextures(1, &shadowTexture_);
  glDeleteFramebuffers(1, &shadowFbo_);
  shadowTexture_ = shadowFbo_ = 0;
}

void RenderTargets::DeleteScene() {
  glDeleteFramebuffers(1, &msaaFbo_);
  glDeleteRenderbuffers(1, &msaaColor_);
  glDeleteRenderbuffers(1, &msaaDepth_);
  msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
}

void RenderTargets::SetShadowMapSize(int size) {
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
  // Lookups outside the light's box read the depth at its edge rather than wrapping to the far
  // side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // A lookup yields 1 where the tested depth is no farther than the stored one, that is, where
  // light reaches.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer holds depth alone, so colour drawing and reading are both switched off.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("render: shadow framebuffer incomplete; shadows off");
    DeleteShadowMap();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTargets::EnsureScene(int width, int height, int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::min(samples, static_cast<int>(maxSamples));
  // 0 and 1 both mean no multisampling; folding them into 0 keeps a change between them from
  // counting as new. Where the GL allows 8, asking for 16 gives 8.
  if (samples <= 1) samples = 0;
  if (width == width_ && height == height_ && samples == samples_) return;
  // Stored before the build, so a failure is not repeated and logged every frame; only a new size
  // or count tries again.
  width_ = width;
  height_ = height;
  samples_ = samples;
  DeleteScene();
  if (samples == 0 || width <= 0 || height <= 0) return;
  glGenRenderbuffers(1, &msaaColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &msaaDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  // Colour and depth must share one sample count and size, or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &msaaFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("render: multisample framebuffer incomplete; drawing without it");
    // The renderbuffers stay until the next DeleteScene; the zero framebuffer alone sends drawing
    // to the window.
    glDeleteFramebuffers(1, &msaaFbo_);
    msaaFbo_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace kl

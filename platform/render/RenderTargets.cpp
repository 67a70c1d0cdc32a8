#include "platform/render/RenderTargets.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace kl {

RenderTargets::~RenderTargets() {
  DeleteShadowMap();
  DeleteScene();
  DeleteLamps();
}

void RenderTargets::DeleteLamps() {
  glDeleteFramebuffers(1, &lampSceneFbo_);
  glDeleteFramebuffers(1, &lampLightFbo_);
  glDeleteTextures(4, lampTextures_);
  lampSceneFbo_ = lampLightFbo_ = 0;
  for (unsigned& t : lampTextures_) t = 0;
  lampWidth_ = lampHeight_ = 0;
}

bool RenderTargets::EnsureLamps(int width, int height) {
  if (lampsFailed_ || width <= 0 || height <= 0) return false;
  if (lampSceneFbo_ && width == lampWidth_ && height == lampHeight_) return true;
  DeleteLamps();
  glGenTextures(4, lampTextures_);
  for (int i = 0; i < 4; ++i) {
    glBindTexture(GL_TEXTURE_2D, lampTextures_[i]);
    if (i < 3)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
    // Read texel for texel: no filtering, no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &lampSceneFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, lampSceneFbo_);
  for (GLenum i = 0; i < 3; ++i)
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, lampTextures_[i], 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, lampTextures_[3], 0);
  const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2};
  glDrawBuffers(3, all);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The lamps' own target has no depth, so the depth they read is not also attached.
  glGenFramebuffers(1, &lampLightFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, lampLightFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, lampTextures_[0], 0);
  complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    LogError("render: lamp targets incomplete; lamps lit per pixel");
    DeleteLamps();
    lampsFailed_ = true;
    return false;
  }
  lampWidth_ = width;
  lampHeight_ = height;
  return true;
}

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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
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
  if (samples <= 1) samples = 0;
  if (width == width_ && height == height_ && samples == samples_) return;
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
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &msaaFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("render: multisample framebuffer incomplete; drawing without it");
    glDeleteFramebuffers(1, &msaaFbo_);
    msaaFbo_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace kl

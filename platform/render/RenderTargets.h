#pragma once
// The off-screen targets a frame draws into, sized by the quality settings: the shadow
// map (a depth texture the light's view is drawn into) and the multisampled colour and
// depth the scene is drawn into before it is resolved to the window. Either may be
// missing: no shadows, or drawing straight into the window.
namespace kl {

class RenderTargets {
 public:
  RenderTargets() = default;
  ~RenderTargets();
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;

  // Remakes the shadow map when its size changes; 0 removes it.
  void SetShadowMapSize(int size);
  // Remakes the multisample target when the window's size or the sample count changes;
  // a count the GL cannot do is lowered to what it can, and 1 or less removes it.
  void EnsureScene(int width, int height, int samples);

  unsigned ShadowFramebuffer() const { return shadowFbo_; }
  unsigned ShadowTexture() const { return shadowTexture_; }
  int ShadowSize() const { return shadowSize_; }
  // 0 when drawing straight into the window.
  unsigned SceneFramebuffer() const { return msaaFbo_; }

 private:
  void DeleteShadowMap();
  void DeleteScene();

  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace kl

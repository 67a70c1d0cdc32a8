#pragma once
// The off-screen targets a frame draws into, sized by the quality settings: the shadow
// map (a depth texture the light's view is drawn into) and the colour and depth the
// scene is drawn into before it goes to the window: multisampled, or smaller than the
// window (the render scale) and stretched up to it, or both. Either may be missing: no
// shadows, or drawing straight into the window.
namespace kl {

class RenderTargets {
 public:
  RenderTargets() = default;
  ~RenderTargets();
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;

  // Remakes the shadow map when its size changes; 0 removes it.
  void SetShadowMapSize(int size);
  // Remakes the scene's target when its size, the sample count or `scaled` changes. The
  // scene has a target of its own when multisampled (a count the GL cannot do is lowered
  // to what it can; 1 or less is none) or when `scaled`, drawn smaller than the window.
  void EnsureScene(int width, int height, int samples, bool scaled);

  unsigned ShadowFramebuffer() const { return shadowFbo_; }
  unsigned ShadowTexture() const { return shadowTexture_; }
  int ShadowSize() const { return shadowSize_; }
  // 0 when drawing straight into the window.
  unsigned SceneFramebuffer() const { return sceneFbo_; }
  // A plain target of the scene's size that a multisampled, scaled scene is resolved
  // into before it is stretched: a blit out of a multisampled buffer cannot change size.
  // 0 otherwise.
  unsigned ResolveFramebuffer() const { return resolveFbo_; }

 private:
  void DeleteShadowMap();
  void DeleteScene();

  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  unsigned resolveFbo_ = 0, resolveColor_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  bool scaled_ = false;
};

}  // namespace kl

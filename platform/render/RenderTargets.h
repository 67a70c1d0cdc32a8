#pragma once
// The off-screen targets a frame draws into, sized by the quality settings: the shadow
// map (a depth texture the light's view is drawn into) and the multisampled colour and
// depth the scene is drawn into before it is resolved to the window. Either may be
// missing: no shadows, or drawing straight into the window.
//
// Night frames without multisampling draw into the lamp targets instead: the scene's
// colour, and beside it each pixel's surface colour and normal and its depth, all as
// textures, so the lamps can be added afterwards only where they reach (see Renderer).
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

  // Remakes the lamp targets when the window's size changes; false when the GL cannot
  // make them (the frame then lights its lamps per pixel in one pass).
  bool EnsureLamps(int width, int height);
  // Colour, surface colour and normal, and depth: what the lit pass draws into.
  unsigned LampSceneFramebuffer() const { return lampSceneFbo_; }
  // The colour alone, which the lamps add into while they read the other three.
  unsigned LampLightFramebuffer() const { return lampLightFbo_; }
  unsigned LampAlbedoTexture() const { return lampTextures_[1]; }
  unsigned LampNormalTexture() const { return lampTextures_[2]; }
  unsigned LampDepthTexture() const { return lampTextures_[3]; }

 private:
  void DeleteShadowMap();
  void DeleteScene();
  void DeleteLamps();

  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  unsigned lampSceneFbo_ = 0, lampLightFbo_ = 0;
  unsigned lampTextures_[4] = {};  // colour, surface colour, normal, depth
  int lampWidth_ = 0, lampHeight_ = 0;
  bool lampsFailed_ = false;
};

}  // namespace kl

#pragma once
// Draws a frame from plain data: a RenderList (camera, light, sky, draw items) and an
// OverlayBatch (the 2D interface on top). Main thread only, on the window's context.
//
// A frame, in this order, one function each: CullAndBatch (items culled by the view
// and the quality's draw distance, then sorted by material and mesh so each run is one
// instanced draw); DrawShadowMap, from the light; DrawOpaque; DrawSky, the gradient
// behind them; DrawTransparent; Resolve, the multisample target into the window;
// DrawOverlay, the 2D interface; DrawFrameStats, the frame-time text when it is on.
//
// The render scale (50-100 %) draws the world's passes into a target that much smaller
// in each direction, stretched to the window with linear filtering as it is resolved;
// the overlay is drawn after, at the window's full size, so text stays sharp.
//
// Lamps (night): software GL shades every pixel on the CPU, and a street light's pool
// spreads over most of the road seen, so summing every lamp per pixel doubled the lit
// pass. Before the passes, DrawLampMap sums them once per texel of a small texture laid
// over the ground they reach; the lit pass reads floors' lamp light from it and sums
// the lamps per vertex for walls and the rest (see lit.frag).
//
// Render() leaves the frame in the back buffer and Present() shows it. A screenshot
// asked for between the two reads that frame; one asked for at any other time reads
// the end of the next Render().
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Batcher.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/OverlayBatch.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderList.h"
#include "platform/render/ScreenshotWriter.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureStore.h"

namespace kl {

class OverlayRenderer;
class ParticleRenderer;
class PictureRenderer;
class RenderTargets;
class ShaderProgram;
class Window;

struct FrameStats {
  int drawCalls = 0;
  int sceneDrawCalls = 0;  // of those, the 3D passes' (the frame-time text shows these)
  int itemsDrawn = 0;   // in the camera pass
  int itemsCulled = 0;
  int billboardsDrawn = 0;  // particles
  int shadowCasters = 0;
  int triangles = 0;        // in the camera pass, instances counted
  int shadowTriangles = 0;  // into the shadow map
  int lights = 0;       // lamps lit this frame, of the list's
  float frameMs = 0;    // smoothed time between frames
  int sceneWidth = 0, sceneHeight = 0;  // the world's pixels, before the render scale stretches them
};

class Renderer : public TextureStore {
 public:
  // The lamps one frame lights with (the shaders' arrays hold as many).
  static constexpr int kMaxPointLights = 4;
  static constexpr int kMaxSpotLights = 2;
  // Texels a side of the lamp map, and the most ground it spreads over (metres a side).
  static constexpr int kLampMapSize = 256;
  static constexpr float kLampMapMostArea = 160;
  // Draws the world passes send on to the rasteriser at a time (see DrawBatches).
  static constexpr int kDrawsPerFlush = 12;

  // Null, with a log line, when the shaders do not build on this GL.
  static std::unique_ptr<Renderer> Create(Window& window,
                                          QualityLevel quality = QualityLevel::High);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  MeshId CreateMesh(const MeshData& mesh);
  void DestroyMesh(MeshId mesh);
  MaterialId CreateMaterial(const Material& material);
  // Changes a material in place, e.g. a vehicle's skin colour.
  void SetMaterial(MaterialId id, const Material& material);
  // `rgba` is width*height*4 bytes, top row first (v = 0 is the top of the image).
  TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
  TextureId CreateTexture(int width, int height, const uint8_t* rgba, TextureOptions options);
  void DestroyTexture(TextureId texture) override;

  void SetQuality(QualityLevel level);
  // Fine-tuning on top of a level (a settings menu's shadow toggle, benchmarks).
  void SetSettings(const QualitySettings& settings);
  QualityLevel Quality() const { return quality_; }
  const QualitySettings& Settings() const { return settings_; }
  // Percent of the window's size in each direction, from the next frame; held to
  // kMinRenderScale..kMaxRenderScale.
  void SetRenderScale(int percent);
  int RenderScale() const { return renderScale_; }
  void SetFrameStatsVisible(bool visible) { statsVisible_ = visible; }
  bool FrameStatsVisible() const { return statsVisible_; }

  void Render(const RenderList& list, const OverlayBatch& overlay);
  void Present();
  // One step of warming the 3D passes up; true while steps remain. A software GL
  // (llvmpipe) compiles machine code for a program the first time it draws under each
  // pipeline state (shadow target and depth offset, blending...), tens of milliseconds
  // each without its disk cache; left to the game, the first frame of a level pays for
  // them. Call once a frame before Render, behind the splash: each step draws a small
  // scene through the 3D passes, which the frame's own Render then draws over. Textures
  // made before the first step are covered.
  bool WarmUpStep();
  // Writes a PNG of the frame (see the order above) without stalling on the encode;
  // `done` runs on the main thread once the file is written.
  void Screenshot(std::string path, ScreenshotWriter::Done done = {});
  // Blocks until every screenshot is on disk; call before exit.
  void WaitForScreenshots() { screenshots_.WaitForAll(); }

  // Null when no font could be opened; the overlay then skips its text.
  TextRenderer* Text() { return text_.get(); }
  const FrameStats& LastFrame() const { return stats_; }

 private:
  friend class PictureRenderer;  // draws a list into a picture with these passes' state

  struct PendingShot {
    std::string path;
    ScreenshotWriter::Done done;
  };
  // What every pass of one frame shares, worked out once at its start.
  struct FrameView {
    int width = 0, height = 0;  // the world's passes': the window's less the render scale
    int windowWidth = 0, windowHeight = 0;
    Camera camera;  // the list's, clipped to the quality's draw distance
    Mat4 projection, viewProj, lightViewProj;
    bool shadows = false;
    std::vector<Light> points, spots;  // the lamps nearest the view, capped
    Vec4 lampMapArea;                  // xz of the lamp map's corner, its size in x and z
    ShaderProgram* lit = nullptr;      // the lit program of this frame: lamps or not
  };

  explicit Renderer(Window& window);
  bool Init(QualityLevel quality);
  void ApplyQuality();

  // The passes of Render(), in their order.
  void TimeFrame();
  bool BeginFrame(const RenderList& list);  // false: nothing to draw into (minimised)
  void DrawScene(const RenderList& list);
  void CullAndBatch(const RenderList& list);
  void DrawLampMap(const RenderList& list);
  void DrawShadowMap();
  void DrawOpaque(const RenderList& list);
  void DrawSky(const RenderList& list);
  void DrawTransparent();
  void DrawParticles(const RenderList& list);
  void Resolve();
  void DrawOverlay(const OverlayBatch& overlay);
  void DrawFrameStats();
  void EndFrame();

  Mat4 LightViewProj(const RenderList& list) const;
  void PickLamps(const RenderList& list);
  void SetLamps(ShaderProgram& program);
  // The frame's lit program in use, with the view, the sun and `fog` (depth * x + y) set.
  ShaderProgram& UseLit(const RenderList& list, Vec2 fog);
  void DrawBatches(std::span<const Batch> batches, ShaderProgram& program, bool withMaterials);
  void Capture(PendingShot shot);
  void CheckErrors();

  Window& window_;
  QualityLevel quality_ = QualityLevel::High;
  QualitySettings settings_;
  bool statsVisible_ = false;
  int renderScale_ = kMaxRenderScale;
  FrameStats stats_;
  uint64_t lastFrameCounter_ = 0;
  FrameView frame_;

  std::unique_ptr<GpuResources> gpu_;
  std::unique_ptr<RenderTargets> targets_;
  Batcher batcher_;
  std::unique_ptr<ShaderProgram> litProgram_, depthProgram_, skyProgram_;
  std::unique_ptr<ShaderProgram> lampsProgram_;  // lit, with KL_LAMPS
  std::unique_ptr<ShaderProgram> lampMapProgram_;
  unsigned lampMapFbo_ = 0, lampMapTexture_ = 0;
  std::unique_ptr<OverlayRenderer> overlay_;
  std::unique_ptr<ParticleRenderer> particles_;
  OverlayBatch statsOverlay_;
  unsigned emptyVao_ = 0;
  unsigned instanceBuffer_ = 0;

  std::unique_ptr<TextRenderer> text_;
  ScreenshotWriter screenshots_;
  std::vector<PendingShot> pendingShots_;
  bool framePending_ = false;  // rendered, not yet presented
  bool warmStarted_ = false;
  std::vector<Material> warmDraws_;  // left to draw, next at the back
  bool warmLamps_ = false;           // the second round: the same draws lit by lamps
  bool reportedGlError_ = false;
};

}  // namespace kl

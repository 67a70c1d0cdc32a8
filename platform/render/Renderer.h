#pragma once
// Draws a frame from plain data: a RenderList (camera, light, sky, draw items) and an
// OverlayBatch (the 2D interface on top). Main thread only, on the window's context.
//
// A frame, in this order: the shadow map from the light; opaque items; the sky gradient
// behind them; transparent items; the multisample resolve; the overlay; the frame-time text.
// Items are culled by the view and the quality's draw distance, then sorted by
// material and mesh so each run is one instanced draw.
//
// Render() leaves the frame in the back buffer and Present() shows it. A screenshot
// asked for between the two reads that frame; one asked for at any other time reads
// the end of the next Render().
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/OverlayBatch.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderList.h"
#include "platform/render/ScreenshotWriter.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureStore.h"

namespace kl {

class ShaderProgram;
class Window;

struct TextureOptions {
  bool repeat = false;   // wrap instead of clamping (ground textures)
  bool mipmaps = false;  // for textures seen at a slant in the 3D scene
};

struct FrameStats {
  int drawCalls = 0;
  int itemsDrawn = 0;   // in the camera pass
  int itemsCulled = 0;
  int shadowCasters = 0;
  float frameMs = 0;    // smoothed time between frames
};

class Renderer : public TextureStore {
 public:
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
  void SetFrameStatsVisible(bool visible) { statsVisible_ = visible; }
  bool FrameStatsVisible() const { return statsVisible_; }

  void Render(const RenderList& list, const OverlayBatch& overlay);
  void Present();
  // Writes a PNG of the frame (see the order above) without stalling on the encode;
  // `done` runs on the main thread once the file is written.
  void Screenshot(std::string path, ScreenshotWriter::Done done = {});
  // Blocks until every screenshot is on disk; call before exit.
  void WaitForScreenshots() { screenshots_.WaitForAll(); }

  // Null when no font could be opened; the overlay then skips its text.
  TextRenderer* Text() { return text_.get(); }
  const FrameStats& LastFrame() const { return stats_; }

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    float radius = 0;
    bool alive = false;
  };
  struct Batch {
    uint32_t mesh = 0;
    uint32_t material = 0;
    int first = 0;  // into the instance buffer
    int count = 0;
  };
  struct PendingShot {
    std::string path;
    ScreenshotWriter::Done done;
  };

  explicit Renderer(Window& window);
  bool Init(QualityLevel quality);
  void ApplyQuality();
  void EnsureTargets(int width, int height);
  void Cull(const RenderList& list, const Mat4& viewProj, const Mat4* lightViewProj,
            float drawDistance);
  void BuildBatches(const RenderList& list, const std::vector<uint32_t>& items, bool byMaterial,
                    float drawDistance, std::vector<Batch>& out);
  void DrawBatches(std::span<const Batch> batches, ShaderProgram* program, bool withMaterials);
  void BindInstances(int first);
  Mat4 LightViewProj(const RenderList& list) const;
  void DrawSky(const RenderList& list, const Mat4& projection);
  void DrawOverlay(const OverlayBatch& overlay, int width, int height);
  void AddFrameStats(OverlayBatch& overlay);
  void Capture(PendingShot shot);
  void CheckErrors();

  Window& window_;
  QualityLevel quality_ = QualityLevel::High;
  QualitySettings settings_;
  bool statsVisible_ = false;
  FrameStats stats_;
  uint64_t lastFrameCounter_ = 0;

  std::vector<Mesh> meshes_;             // MeshId.value - 1
  std::vector<Material> materials_;      // MaterialId.value - 1
  std::unordered_map<uint32_t, unsigned> textures_;
  uint32_t nextTexture_ = 1;
  unsigned whiteTexture_ = 0;

  std::unique_ptr<ShaderProgram> litProgram_, depthProgram_, skyProgram_, overlayProgram_;
  unsigned emptyVao_ = 0;
  unsigned instanceBuffer_ = 0;
  unsigned overlayVao_ = 0, overlayVbo_ = 0;

  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0, targetSamples_ = 0;

  // Per-frame scratch, kept to avoid reallocating every frame.
  std::vector<uint32_t> visible_, casters_;
  std::vector<float> depths_;  // per item: distance from the camera to its bounds
  std::vector<Batch> batches_, shadowBatches_;
  std::vector<std::pair<uint64_t, uint32_t>> sortKeys_;
  std::vector<float> instanceData_;
  std::vector<float> overlayVertices_;

  std::unique_ptr<TextRenderer> text_;
  ScreenshotWriter screenshots_;
  std::vector<PendingShot> pendingShots_;
  bool framePending_ = false;  // rendered, not yet presented
  bool reportedGlError_ = false;
};

}  // namespace kl

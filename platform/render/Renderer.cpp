#include "platform/render/Renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/render/OverlayRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shaders.h"  // generated from shaders/ at build time
#include "platform/render/ShaderProgram.h"
#include "platform/render/Shapes.h"
#include "platform/render/Window.h"

namespace kl {

// Gives null when a needed program or the lamp map cannot be made; the half-built renderer is
// destroyed on the way out.
std::unique_ptr<Renderer> Renderer::Create(Window& window, QualityLevel quality) {
  std::unique_ptr<Renderer> renderer(new Renderer(window));
  if (!renderer->Init(quality)) return nullptr;
  return renderer;
}

Renderer::Renderer(Window& window) : window_(window) {}

bool Renderer::Init(QualityLevel quality) {
  litProgram_ = ShaderProgram::Build("lit", shaders::kLitVert, shaders::kLitFrag);
  depthProgram_ = ShaderProgram::Build("depth", shaders::kDepthVert, shaders::kDepthFrag);
  skyProgram_ = ShaderProgram::Build("sky", shaders::kSkyVert, shaders::kSkyFrag);
  // The same sources with lamps: day frames keep the program without them.
  const std::string lampLight = std::string(shaders::kLamplightGlsl) + "#line 1\n";
  // Both stages get the define, but the lamp code goes into the vertex stage only. The #line
  // directives restart numbering so that shader errors count from the original source.
  lampsProgram_ = ShaderProgram::Build("lit lamps", "#define KL_LAMPS 1\n" + lampLight + std::string(shaders::kLitVert),
                                       "#define KL_LAMPS 1\n#line 1\n" + std::string(shaders::kLitFrag));
  lampMapProgram_ = ShaderProgram::Build("lamp map", shaders::kSkyVert, lampLight + std::string(shaders::kLampmapFrag));
  overlay_ = OverlayRenderer::Create();
  particles_ = ParticleRenderer::Create();
  // Everything is built before the test, so one run logs every program that fails rather than just
  // the first.
  if (!litProgram_ || !depthProgram_ || !skyProgram_ || !lampsProgram_ || !lampMapProgram_ || !overlay_ ||
      !particles_)
    return false;

  // Samplers never change unit: texture on 0, shadow map on 1.
  for (ShaderProgram* program : {litProgram_.get(), lampsProgram_.get()}) {
    // Set writes to the program in use, so each is made current before its samplers are assigned.
    program->Use();
    program->Set("uTexture", 0);
    program->Set("uShadowMap", 1);
    program->Set("uLampMap", 2);
  }
  // Bytes, the texture software GL samples fastest; the light is stored quartered.
  lampMapTexture_ = RenderTexture::MakeColorTexture(kLampMapSize, kLampMapSize);
  glGenFramebuffers(1, &lampMapFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, lampMapFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, lampMapTexture_, 0);
  const bool mapComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!mapComplete) {
    LogError("render: the lamp map cannot be drawn into on this GL");
    return false;
  }

  gpu_ = std::make_unique<GpuResources>();
  targets_ = std::make_unique<RenderTargets>();
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceBuffer_);

  quality_ = quality;
  settings_ = QualitySettings::For(quality);
  ApplyQuality();
  // Comes after gpu_ exists, since text makes its textures through this renderer. It may be null,
  // and later uses allow for that.
  text_ = TextRenderer::Open(this);
  // Starts the clock here, so the first frame's time does not count from zero.
  lastFrameCounter_ = SDL_GetPerformanceCounter();
  CheckErrors();
  return true;
}

// Screenshots still being written are finished first. The window's context must still be alive
// here, both for these deletes and for the members freed after the body.
Renderer::~Renderer() {
  screenshots_.WaitForAll();
  text_.reset();  // frees its textures through this renderer
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteFramebuffers(1, &lampMapFbo_);
  glDeleteTextures(1, &lampMapTexture_);
}

MeshId Renderer::CreateMesh(const MeshData& mesh) { return gpu_->CreateMesh(mesh); }
void Renderer::DestroyMesh(MeshId mesh) { gpu_->DestroyMesh(mesh); }
MaterialId Renderer::CreateMaterial(const Material& material) {
  return gpu_->CreateMaterial(material);
}
void Renderer::SetMaterial(MaterialId id, const Material& material) {
  gpu_->SetMaterial(id, material);
}
TextureId Renderer::CreateTexture(int width, int height, const uint8_t* rgba) {
  return gpu_->CreateTexture(width, height, rgba, {});
}
TextureId Renderer::CreateTexture(int width, int height, const uint8_t* rgba,
                                  TextureOptions options) {
  return gpu_->CreateTexture(width, height, rgba, options);
}
void Renderer::DestroyTexture(TextureId texture) { gpu_->DestroyTexture(texture); }

// Replaces all the settings, including any given through SetSettings, which in turn leaves
// quality_ as it was.
void Renderer::SetQuality(QualityLevel level) {
  quality_ = level;
  settings_ = QualitySettings::For(level);
  ApplyQuality();
  Log("render: quality " + std::string(QualityName(level)));
}

void Renderer::SetSettings(const QualitySettings& settings) {
  settings_ = settings;
  ApplyQuality();
}

void Renderer::SetRenderScale(int percent) {
  percent = std::clamp(percent, kMinRenderScale, kMaxRenderScale);
  if (percent == renderScale_) return;
  renderScale_ = percent;
  Log("render: world at " + std::to_string(percent) + " %");
}

// The shadow map is the one setting applied at once. The sample count is picked up by the next
// BeginFrame, and the distances are read afresh each frame.
void Renderer::ApplyQuality() { targets_->SetShadowMapSize(settings_.shadowMapSize); }

void Renderer::Render(const RenderList& list, const OverlayBatch& overlay) {
  TimeFrame();
  // With no window area the frame ends here, so screenshots keep waiting for the next frame that
  // is drawn.
  if (!BeginFrame(list)) return;
  DrawScene(list);
  DrawOverlay(overlay);
  DrawFrameStats();
  EndFrame();
}

// The world's passes, into the scene target and resolved: the frame and the warm-up
// walk the same ones, so the warm-up compiles what a frame will use.
void Renderer::DrawScene(const RenderList& list) {
  CullAndBatch(list);
  DrawLampMap(list);
  DrawShadowMap();
  DrawOpaque(list);
  DrawSky(list);
  DrawTransparent();
  DrawParticles(list);
  Resolve();
  glFlush();  // the world is shaded while the overlay is built
}

// Draws one warm-up combination and returns true while more calls are needed. With 3 kinds of
// texture there are 4 choices counting "none", times 2 alphas: 8 draws by day and 8 under lamps,
// so the 16th call returns false.
bool Renderer::WarmUpStep() {
  if (!warmStarted_) {
    // The states a level draws under that the menus do not: shadow casters (the depth
    // pass into the shadow map, then the lit pass sampling it), see-through surfaces,
    // and each kind of texture made so far (the scenery's are made at start), solid and
    // see-through. One draw a step, so each step costs one compile at most.
    warmStarted_ = true;
    std::vector<TextureId> textures = gpu_->TextureKinds();
    textures.insert(textures.begin(), TextureId{});  // untextured first
    for (TextureId texture : textures)
      for (float alpha : {1.0f, 0.5f}) warmDraws_.push_back({{1, 1, 1, alpha}, texture});
    std::reverse(warmDraws_.begin(), warmDraws_.end());  // taken from the back
  }
  if (warmDraws_.empty() && !warmLamps_) {
    // Then each once more under lamps: their program compiles on its own.
    warmLamps_ = true;
    // Makes the nested call fill the list again. warmLamps_ is already true, so this happens once
    // and the recursion goes one level deep.
    warmStarted_ = false;
    return WarmUpStep();
  }
  if (warmDraws_.empty()) return false;
  MeshId box = gpu_->CreateMesh(Shapes::Box());
  if (!box.Valid()) {
    warmDraws_.clear();
    return false;
  }
  RenderList list;
  // The default camera sits at the origin looking along +Z, so a box 5 metres ahead is in view and
  // not culled.
  list.items.push_back({box, gpu_->CreateMaterial(warmDraws_.back()), Mat4::TRS({0, 0, 5}, Quat{}, {1, 1, 1}), true});
  if (warmLamps_) list.lights = {{Light::Kind::Point, {0, 2, 3}}, {Light::Kind::Spot, {0, 2, 0}}};
  list.alphaBillboards.push_back({{0, 1, 5}, 1, {1, 1, 1, 0.5f}});  // the particles' program
  if (BeginFrame(list)) {  // else minimised: the same step next time
    DrawScene(list);
    warmDraws_.pop_back();
  }
  gpu_->DestroyMesh(box);
  // An empty list ends the work only in the lamp round; after the day round one more call is
  // needed to start the next.
  return !warmDraws_.empty() || !warmLamps_;
}

void Renderer::TimeFrame() {
  uint64_t now = SDL_GetPerformanceCounter();
  float ms = static_cast<float>(now - lastFrameCounter_) * 1000.0f /
             static_cast<float>(SDL_GetPerformanceFrequency());
  lastFrameCounter_ = now;
  stats_.frameMs = stats_.frameMs == 0 ? ms : stats_.frameMs * 0.9f + ms * 0.1f;
  stats_.drawCalls = 0;
  stats_.triangles = stats_.shadowTriangles = 0;
}

bool Renderer::BeginFrame(const RenderList& list) {
  FrameView& f = frame_;
  f.windowWidth = window_.Width();
  f.windowHeight = window_.Height();
  if (f.windowWidth <= 0 || f.windowHeight <= 0) return false;
  const auto scaled = [this](int size) { return std::max(1, (size * renderScale_ + 50) / 100); };
  f.width = scaled(f.windowWidth);
  f.height = scaled(f.windowHeight);
  const bool smaller = f.width != f.windowWidth || f.height != f.windowHeight;
  targets_->EnsureScene(f.width, f.height, settings_.msaaSamples, smaller);
  if (smaller && !targets_->SceneFramebuffer()) {  // refused by the GL: at full size, into the window
    f.width = f.windowWidth;
    f.height = f.windowHeight;
  }
  stats_.sceneWidth = f.width;
  stats_.sceneHeight = f.height;
  f.camera = list.camera;
  f.camera.farPlane = std::min(f.camera.farPlane, settings_.drawDistance);
  f.camera.nearPlane = std::clamp(f.camera.nearPlane, 0.01f, f.camera.farPlane * 0.5f);
  // The window's shape: a scaled size's rounding would stretch the world a little.
  f.projection = f.camera.Projection(static_cast<float>(f.windowWidth) / static_cast<float>(f.windowHeight));
  f.viewProj = f.projection * f.camera.View();
  f.shadows = list.light.shadows && targets_->ShadowFramebuffer() != 0;
  f.lightViewProj = f.shadows ? LightViewProj(list) : Mat4::Identity();
  PickLamps(list);
  f.lit = f.points.empty() && f.spots.empty() ? litProgram_.get() : lampsProgram_.get();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view mirrors the left-handed world (see Mat4::LookAt)
  glDisable(GL_BLEND);
  return true;
}

void Renderer::CullAndBatch(const RenderList& list) {
  const FrameView& f = frame_;
  // A null light matrix tells the batcher that this frame has no shadows.
  batcher_.Build(list, *gpu_, f.viewProj, f.shadows ? &f.lightViewProj : nullptr,
                 f.camera.farPlane, settings_.shadowDistance);
  stats_.itemsDrawn = batcher_.ItemsDrawn();
  stats_.itemsCulled = static_cast<int>(list.items.size()) - batcher_.ItemsDrawn();
  stats_.shadowCasters = batcher_.ShadowCasters();
  std::span<const float> instances = batcher_.Instances();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each frame, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
               instances.data(), GL_STREAM_DRAW);
}

void Renderer::DrawLampMap(const RenderList& list) {
  FrameView& f = frame_;
  if (f.lit != lampsProgram_.get()) return;
  // Over the ground the frame's lamps reach, no more than kLampMapMostArea round the
  // view's focus; a floor beyond it reads the map's edge, which no lamp reaches.
  const Vec3 focus = f.camera.position + (f.camera.rotation * Vec3::Forward()) * 12.0f;
  float x0 = focus.x, x1 = focus.x, z0 = focus.z, z1 = focus.z;
  for (const std::vector<Light>* lamps : {&f.points, &f.spots})
    for (const Light& l : *lamps) {
      const float drop = l.position.y - list.groundHeight;
      // The radius of the circle a lamp's sphere of light cuts on the ground. With range 12 and 4
      // metres of height it is sqrt(144 - 16), about 11.3; a lamp higher than its range gives 0.
      const float reach = std::sqrt(std::max(l.range * l.range - drop * drop, 0.0f));
      x0 = std::min(x0, l.position.x - reach);
      x1 = std::max(x1, l.position.x + reach);
      z0 = std::min(z0, l.position.z - reach);
      z1 = std::max(z1, l.position.z + reach);
    }
  const float half = kLampMapMostArea * 0.5f;
  x0 = std::max(x0, focus.x - half);
  z0 = std::max(z0, focus.z - half);
  // At least one metre wide, since DrawOpaque divides by the width and depth. x0 is never past the
  // focus, so the lower bound stays under the upper one while the area's limit is 2 metres or
  // more.
  x1 = std::clamp(x1, x0 + 1, focus.x + half);
  z1 = std::clamp(z1, z0 + 1, focus.z + half);
  // Holds corner x, corner z, width and depth, so its y is a world z.
  f.lampMapArea = {x0, z0, x1 - x0, z1 - z0};

  glBindFramebuffer(GL_FRAMEBUFFER, lampMapFbo_);
  glViewport(0, 0, kLampMapSize, kLampMapSize);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  lampMapProgram_->Use();
  lampMapProgram_->Set("uMapArea", f.lampMapArea);
  lampMapProgram_->Set("uGroundY", list.groundHeight);
  lampMapProgram_->Set("uInvTexels", Vec2{1.0f / kLampMapSize, 1.0f / kLampMapSize});
  // This program shares the sky's vertex shader, whose matrix is given a neutral value here.
  lampMapProgram_->Set("uInvViewProj", Mat4::Identity());
  SetLamps(*lampMapProgram_);
  glBindVertexArray(emptyVao_);
  // One triangle covers the whole map, so it needs no clear. Its corners come from the shader, but
  // a vertex array must still be bound.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

void Renderer::DrawShadowMap() {
  if (!frame_.shadows) return;
  glBindFramebuffer(GL_FRAMEBUFFER, targets_->ShadowFramebuffer());
  glViewport(0, 0, targets_->ShadowSize(), targets_->ShadowSize());
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away from the light, so surfaces do not shadow themselves in
  // stripes.
  glPolygonOffset(2.0f, 4.0f);
  depthProgram_->Use();
  depthProgram_->Set("uLightViewProj", frame_.lightViewProj);
  DrawBatches(batcher_.Shadow(), *depthProgram_, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Makes the frame's lit program current with the camera, sun and fog values. They stay in the
// program, and DrawTransparent relies on that instead of setting them again.
ShaderProgram& Renderer::UseLit(const RenderList& list, Vec2 fog) {
  const FrameView& f = frame_;
  ShaderProgram& lit = *f.lit;
  lit.Use();
  lit.Set("uViewProj", f.viewProj);
  lit.Set("uLightViewProj", f.lightViewProj);
  lit.Set("uShadows", f.shadows ? 1 : 0);
  lit.Set("uLightDir", Normalize(list.light.direction));
  lit.Set("uLightColor", list.light.color);
  lit.Set("uAmbient", list.light.ambient);
  lit.Set("uCameraPos", f.camera.position);
  lit.Set("uCameraForward", f.camera.rotation * Vec3::Forward());
  lit.Set("uFogColor", list.sky.horizon);
  lit.Set("uFog", fog);
  return lit;
}

void Renderer::DrawOpaque(const RenderList& list) {
  const FrameView& f = frame_;
  glBindFramebuffer(GL_FRAMEBUFFER, targets_->SceneFramebuffer());
  glViewport(0, 0, f.width, f.height);
  glClear(GL_DEPTH_BUFFER_BIT);  // the sky covers every pixel left, so no colour clear

  float fogStart = f.camera.farPlane * 0.6f, fogEnd = f.camera.farPlane;
  // Fog is distance times the first number plus the second. With a far plane of 400 it starts at
  // 240, giving 0.00625 and -1.5: 0 at 240 metres and 1 at 400.
  ShaderProgram& lit = UseLit(list, Vec2{1 / (fogEnd - fogStart), -fogStart / (fogEnd - fogStart)});
  if (&lit == lampsProgram_.get()) {
    SetLamps(lit);
    // Width and depth go in inverted, so the shader can turn a world position into map coordinates
    // by multiplying.
    lit.Set("uLampMapArea", Vec4{f.lampMapArea.x, f.lampMapArea.y, 1 / f.lampMapArea.z, 1 / f.lampMapArea.w});
    lit.Set("uGroundY", list.groundHeight);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, lampMapTexture_);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, f.shadows ? targets_->ShadowTexture() : 0);
  DrawBatches(batcher_.Opaque(), lit, true);
}

void Renderer::DrawSky(const RenderList& list) {
  Mat4 view = frame_.camera.View();
  // Drops the camera's translation, so the sky turns with the view but never comes nearer.
  view.At(0, 3) = view.At(1, 3) = view.At(2, 3) = 0;
  skyProgram_->Use();
  skyProgram_->Set("uInvViewProj", (frame_.projection * view).Inverse());
  skyProgram_->Set("uZenith", list.sky.zenith);
  skyProgram_->Set("uHorizon", list.sky.horizon);
  skyProgram_->Set("uGround", list.sky.ground);
  // The sky must not write depth, or it could hide the see-through items and particles drawn next.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // one triangle in screen space: nothing to cull
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

void Renderer::DrawTransparent() {
  std::span<const Batch> batches = batcher_.Transparent();
  if (!batches.empty()) {
    // Uses the uniforms and the textures on units 1 and 2 that DrawOpaque left in place, so it
    // must run after it.
    frame_.lit->Use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so solid items hide these surfaces, but one see-through surface does
    // not block another.
    glDepthMask(GL_FALSE);
    DrawBatches(batches, *frame_.lit, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // A texture bound while it is a target is an error: the shadow map's next frame, the
  // lamp map's.
  for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE2}) {
    // Done even when there was nothing see-through, since DrawOpaque bound them either way.
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::DrawParticles(const RenderList& list) {
  const FrameView& f = frame_;
  // The same start and end as in DrawOpaque; change both together, or particles will fade at
  // another distance than the items around them.
  float fogStart = f.camera.farPlane * 0.6f, fogEnd = f.camera.farPlane;
  // Lit as a surface half turned to the sun would be.
  Vec3 tint = list.light.ambient + list.light.color * 0.6f;
  // Capped so that strong light cannot push a particle past its own colour. The default sun gives
  // about 0.95, 0.96 and 0.99, just under the cap.
  tint = {std::min(tint.x, 1.0f), std::min(tint.y, 1.0f), std::min(tint.z, 1.0f)};
  ParticleRenderer::View view{f.camera, f.viewProj, list.sky.horizon,
                              {1 / (fogEnd - fogStart), -fogStart / (fogEnd - fogStart)}, tint};
  stats_.billboardsDrawn = particles_->Draw(list, view, stats_.drawCalls);
}

void Renderer::Resolve() {
  unsigned scene = targets_->SceneFramebuffer();
  if (!scene) return;  // drawn straight into the window
  const int width = frame_.width, height = frame_.height;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scene);
  if (width == frame_.windowWidth && height == frame_.windowHeight) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  } else {
    // Scaled: a multisampled scene is resolved at its own size first, then stretched.
    if (unsigned resolved = targets_->ResolveFramebuffer()) {
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
      glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, frame_.windowWidth, frame_.windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::DrawOverlay(const OverlayBatch& overlay) {
  stats_.sceneDrawCalls = stats_.drawCalls;
  stats_.drawCalls += overlay_->Draw(overlay, frame_.windowWidth, frame_.windowHeight, *gpu_, text_.get());
}

void Renderer::DrawFrameStats() {
  if (!statsVisible_) return;
  char line[128];
  float fps = stats_.frameMs > 0 ? 1000.0f / stats_.frameMs : 0;
  std::snprintf(line, sizeof line, "%.0f fps  %.1f ms  %d draws  %d items", fps, stats_.frameMs,
                stats_.sceneDrawCalls, stats_.itemsDrawn);
  Vec2 size = text_ ? text_->Measure(line, 16) : Vec2{};
  statsOverlay_.Clear();
  statsOverlay_.AddRect({4, 4, size.x + 8, size.y + 4}, {0, 0, 0, 0.6f});
  statsOverlay_.AddText(line, {8, 6}, 16, {1, 1, 1, 1});
  stats_.drawCalls += overlay_->Draw(statsOverlay_, frame_.windowWidth, frame_.windowHeight, *gpu_, text_.get());
}

void Renderer::EndFrame() {
  if (text_) text_->EndFrame();
  // From here until Present the back buffer holds a finished frame, which Screenshot can read at
  // once.
  framePending_ = true;
  std::vector<PendingShot> shots;
  // Taken out in one go, so the list being walked cannot change under the loop.
  shots.swap(pendingShots_);
  for (PendingShot& shot : shots) Capture(std::move(shot));
  CheckErrors();
}

void Renderer::DrawBatches(std::span<const Batch> batches, ShaderProgram& program,
                           bool withMaterials) {
  constexpr GLsizei kStride = Batcher::kInstanceFloats * sizeof(float);
  uint32_t boundMaterial = 0;
  int drawsInFlight = 0;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (const Batch& batch : batches) {
    const GpuMesh& mesh = *gpu_->Mesh(MeshId{batch.mesh});
    glBindVertexArray(mesh.vao);
    if (withMaterials && batch.material != boundMaterial) {
      const Material& material = gpu_->MaterialAt(batch.material);
      boundMaterial = batch.material;
      program.Set("uColor", material.color);
      unsigned texture = gpu_->GlTexture(material.texture);
      program.Set("uTextured", texture ? 1 : 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, texture ? texture : gpu_->WhiteTexture());
    }
    // The instance columns of this batch's first model matrix.
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(GpuResources::kInstanceLocation + c, 4, GL_FLOAT, GL_FALSE, kStride,
                            reinterpret_cast<const void*>(static_cast<size_t>(batch.first) * kStride +
                                                          c * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
    ++stats_.drawCalls;
    (withMaterials ? stats_.triangles : stats_.shadowTriangles) += mesh.indexCount / 3 * batch.count;
    // Software GL bins a pass's triangles on this thread and shades them on its own
    // threads only once the work is flushed: sent on in pieces, the shading of the
    // first draws runs while the rest are binned, where one flush at the frame's end
    // would leave those threads idle until then.
    if (++drawsInFlight == kDrawsPerFlush) {
      glFlush();
      drawsInFlight = 0;
    }
  }
  glBindVertexArray(0);
}

// Copies the frame's best lamps into frame_. It needs the camera with its far plane already
// clipped.
void Renderer::PickLamps(const RenderList& list) {
  FrameView& f = frame_;
  f.points.clear();
  f.spots.clear();
  if (list.lights.empty()) {
    stats_.lights = 0;
    return;
  }
  // Nearest a point a little ahead of the camera, where the lit road is seen; lamps
  // wholly behind the camera or past the draw distance light nothing seen.
  const Vec3 forward = f.camera.rotation * Vec3::Forward();
  const Vec3 focus = f.camera.position + forward * 12.0f;
  std::vector<std::pair<float, const Light*>> near;
  for (const Light& light : list.lights) {
    if (light.range <= 0) continue;
    const Vec3 to = light.position - f.camera.position;
    const float along = Dot(to, forward);
    // Measured along the view direction with the lamp's range as margin: at range 12, a lamp 12
    // metres behind still counts and one 13 behind does not.
    if (along < -light.range || along > f.camera.farPlane + light.range) continue;
    // A wider range makes up for distance. A lamp 20 metres from the focus with range 12 scores 14
    // and beats one at 18 metres with range 2, which scores 17. The pointers lead into
    // list.lights, which must not change meanwhile.
    near.emplace_back(Length(light.position - focus) - light.range * 0.5f, &light);
  }
  std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [score, light] : near) {
    std::vector<Light>& into = light->kind == Light::Kind::Spot ? f.spots : f.points;
    const size_t most = light->kind == Light::Kind::Spot ? kMaxSpotLights : kMaxPointLights;
    // Points and spots have separate limits, so a full set of one kind does not stop the other
    // from filling.
    if (into.size() < most) into.push_back(*light);
  }
  stats_.lights = static_cast<int>(f.points.size() + f.spots.size());
}

// Writes to the program in use, so the caller must make it current first. DrawLampMap and
// DrawOpaque both call it, giving the map and the surfaces the same lamps.
void Renderer::SetLamps(ShaderProgram& program) {
  // Every slot is set: those past the frame's lamps are black, and add nothing.
  const FrameView& f = frame_;
  std::vector<Vec4> pos(kMaxPointLights), color(kMaxPointLights);
  for (size_t i = 0; i < f.points.size(); ++i) {
    const Light& l = f.points[i];
    // The fourth value is the inverse square of the range. PickLamps has dropped ranges of zero or
    // less, so the division holds.
    pos[i] = {l.position.x, l.position.y, l.position.z, 1 / (l.range * l.range)};
    color[i] = {l.color.x, l.color.y, l.color.z, 0};
  }
  program.Set("uPointPos", pos);
  program.Set("uPointColor", color);
  pos.assign(kMaxSpotLights, {});
  color.assign(kMaxSpotLights, {});
  std::vector<Vec4> dir(kMaxSpotLights);
  constexpr float kRadians = 3.14159265f / 180;
  for (size_t i = 0; i < f.spots.size(); ++i) {
    const Light& l = f.spots[i];
    // Angles become cosines, so a larger value means nearer the axis and the inner cosine exceeds
    // the outer one.
    const float outer = std::cos(std::clamp(l.outerAngle, 0.1f, 89.0f) * kRadians);
    const float inner = std::cos(std::clamp(l.innerAngle, 0.0f, l.outerAngle - 0.05f) * kRadians);
    const Vec3 d = Length(l.direction) > 1e-4f ? Normalize(l.direction) : Vec3::Forward();
    pos[i] = {l.position.x, l.position.y, l.position.z, 1 / (l.range * l.range)};
    // The fourth value scales the soft edge. With 20 and 30 degrees the cosines are 0.940 and
    // 0.866, giving about 13.6, so the light rises from 0 at the outer angle to 1 at the inner.
    // The floor avoids dividing by almost nothing.
    color[i] = {l.color.x, l.color.y, l.color.z, 1 / std::max(inner - outer, 1e-4f)};
    dir[i] = {d.x, d.y, d.z, outer};
  }
  program.Set("uSpotPos", pos);
  program.Set("uSpotColor", color);
  program.Set("uSpotDir", dir);
}

// Fits a square box of sunlight round the area ahead of the camera. With a shadow distance of 60
// the radius is 36 and the centre 24 metres ahead, so along the view it reaches from 12 metres
// behind to 60 in front.
Mat4 Renderer::LightViewProj(const RenderList& list) const {
  Vec3 dir = Normalize(list.light.direction);
  // A unit vector has length 1, so a shorter result means there was no direction to use; the light
  // then falls straight down.
  if (Length(dir) < 0.5f) dir = {0, -1, 0};
  // A light almost parallel to the up axis would leave the view's sideways axis undefined, so
  // another axis stands in.
  Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
  float distance = settings_.shadowDistance;
  float radius = distance * 0.6f;
  Vec3 forward = list.camera.rotation * Vec3::Forward();
  Vec3 centre = list.camera.position + forward * (distance * 0.4f);
  // Snap the centre to whole shadow texels so edges do not crawl as the camera moves.
  Mat4 rotation = Mat4::LookAt(Vec3::Zero(), dir, up);
  Vec3 local = rotation.MultiplyPoint(centre);
  // The box's width divided by the map's: 72 metres over 2048 texels is about 0.035 metres each.
  float texel = 2 * radius / static_cast<float>(std::max(targets_->ShadowSize(), 1));
  // Rounding is done in the light's own axes, where x and y run along the map's rows and columns.
  // Depth needs none, as it does not move the texel grid.
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  centre = rotation.Inverse().MultiplyPoint(local);
  float back = radius * 2 + 50;  // room for tall casters behind the covered area
  Mat4 view = Mat4::LookAt(centre - dir * back, centre, up);
  return Mat4::Ortho(-radius, radius, -radius, radius, 0.1f, back + radius * 2) * view;
}

// After the swap the back buffer's contents are no longer defined, so later screenshots wait for
// another frame.
void Renderer::Present() {
  window_.SwapBuffers();
  framePending_ = false;
}

// Between EndFrame and Present the picture is read immediately; at other times the request waits
// for the next EndFrame.
void Renderer::Screenshot(std::string path, ScreenshotWriter::Done done) {
  if (framePending_)
    Capture({std::move(path), std::move(done)});
  else
    pendingShots_.push_back({std::move(path), std::move(done)});
}

// Reads the window's back buffer, so it must run before the swap. Rows stay in GL's order, bottom
// first, unlike those from RenderTexture::ReadPixels.
void Renderer::Capture(PendingShot shot) {
  int width = window_.Width(), height = window_.Height();
  std::vector<uint8_t> pixels(static_cast<size_t>(std::max(width, 0)) *
                              static_cast<size_t>(std::max(height, 0)) * 4);
  if (!pixels.empty()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }
  // Submitted even when the window has no area, with an empty pixel buffer, so the request and its
  // callback still reach the writer.
  screenshots_.Submit(std::move(shot.path), width, height, std::move(pixels), std::move(shot.done));
}

void Renderer::CheckErrors() {
  GLenum error = glGetError();
  if (error == GL_NO_ERROR) return;
  // GL may hold several error flags and hands back one per call. Emptying them keeps this frame's
  // errors from showing up in the next check.
  while (glGetError() != GL_NO_ERROR) {
  }
  // Once is enough to find it; every frame would drown the log.
  if (reportedGlError_) return;
  // Never reset, so an error reported during Init also silences later ones.
  reportedGlError_ = true;
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", error);
  LogError(std::string("render: OpenGL error ") + code);
}

}  // namespace kl

#include "platform/render/Renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <span>

#include "platform/engine/Log.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Window.h"

namespace kl {

namespace {

static_assert(sizeof(Vertex) == 8 * sizeof(float), "Vertex is uploaded as it is");

constexpr int kInstanceFloats = 16;     // one model matrix
constexpr GLuint kInstanceLocation = 3;  // a mat4 takes locations 3..6
constexpr int kOverlayFloats = 14;      // position 2, uv 2, colour 4, local 2, fill 4

// Software GL shades every pixel on the CPU, so all that is linear across a triangle
// (diffuse on flat faces, view depth for fog, the orthographic shadow coordinate) is
// worked out per vertex and only the shadow test stays per pixel.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uLightDir;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
out vec2 vUv;
out vec3 vShadowPos;
out float vFacing;
out float vDepth;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // Models are rotated and scaled along their own axes, so the model matrix itself
  // keeps normals pointing the right way once renormalised.
  vec3 n = normalize(mat3(aModel) * aNormal);
  vFacing = max(dot(n, -uLightDir), 0.0);
  vUv = aUv;
  vShadowPos = (uLightViewProj * world).xyz * 0.5 + 0.5;
  vDepth = dot(world.xyz - uCameraPos, uCameraForward);
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFragment = R"(
precision highp float;
in vec2 vUv;
in vec3 vShadowPos;
in float vFacing;
in float vDepth;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform int uShadows;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;  // fog = depth * x + y
out vec4 fragColor;
void main() {
  vec4 base = uColor;
  if (uTextured != 0) base *= texture(uTexture, vUv);
  float lit = vFacing;
  if (uShadows != 0 && lit > 0.0) {
    vec3 p = vShadowPos;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
      lit *= texture(uShadowMap, vec3(p.xy, p.z - mix(0.003, 0.0006, lit)));
  }
  vec3 color = base.rgb * (uAmbient + uLightColor * lit);
  float fog = clamp(vDepth * uFog.x + uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

constexpr const char* kDepthFragment = R"(
precision mediump float;
void main() {}
)";

// A triangle that covers the screen, made from the vertex index: no buffer needed. It
// sits on the far plane and is drawn after the opaque items, so the depth test skips
// every pixel they already cover. The view direction is linear across the screen, so
// it is unprojected per vertex and only normalised per pixel.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;  // of the view without its translation
out vec3 vDir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 d = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = d.xyz / d.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
precision highp float;
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  float h = normalize(vDir).y;
  vec3 color = h >= 0.0 ? mix(uHorizon, uZenith, sqrt(h)) : mix(uHorizon, uGround, sqrt(-h));
  fragColor = vec4(color, 1.0);
}
)";

constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aFill;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vFill = aFill;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// vFill: x = 2 for a radial fill, y = amount, z = 1 when counter-clockwise.
constexpr const char* kOverlayFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  if (vFill.x > 1.5) {
    vec2 d = vLocal - vec2(0.5);
    float t = atan(d.x, -d.y) / 6.28318530718;  // 0 at twelve o'clock, clockwise on screen
    if (t < 0.0) t += 1.0;
    if (vFill.z > 0.5) t = 1.0 - t;
    if (t > vFill.y) discard;
  }
  fragColor = vColor * texture(uTexture, vUv);
}
)";

struct Plane {
  Vec3 n;
  float d;
};

// The six planes of a view-projection matrix, pointing inwards.
std::array<Plane, 6> FrustumPlanes(const Mat4& m) {
  std::array<Plane, 6> planes;
  auto row = [&](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Vec4 raw[6] = {{r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w},
                 {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
                 {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w},
                 {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
                 {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w},
                 {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w}};
  for (int i = 0; i < 6; ++i) {
    Vec3 n{raw[i].x, raw[i].y, raw[i].z};
    float len = Length(n);
    if (len < 1e-8f) len = 1;
    planes[static_cast<size_t>(i)] = {n / len, raw[i].w / len};
  }
  return planes;
}

float MaxScale(const Mat4& m) {
  float sx = Length({m.At(0, 0), m.At(1, 0), m.At(2, 0)});
  float sy = Length({m.At(0, 1), m.At(1, 1), m.At(2, 1)});
  float sz = Length({m.At(0, 2), m.At(1, 2), m.At(2, 2)});
  return std::max({sx, sy, sz});
}

Vec3 Translation(const Mat4& m) { return {m.At(0, 3), m.At(1, 3), m.At(2, 3)}; }

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(Window& window, QualityLevel quality) {
  std::unique_ptr<Renderer> renderer(new Renderer(window));
  if (!renderer->Init(quality)) return nullptr;
  return renderer;
}

Renderer::Renderer(Window& window) : window_(window) {}

bool Renderer::Init(QualityLevel quality) {
  litProgram_ = ShaderProgram::Build("lit", kLitVertex, kLitFragment);
  depthProgram_ = ShaderProgram::Build("depth", kDepthVertex, kDepthFragment);
  skyProgram_ = ShaderProgram::Build("sky", kSkyVertex, kSkyFragment);
  overlayProgram_ = ShaderProgram::Build("overlay", kOverlayVertex, kOverlayFragment);
  if (!litProgram_ || !depthProgram_ || !skyProgram_ || !overlayProgram_) return false;

  // Samplers never change unit: texture on 0, shadow map on 1.
  litProgram_->Use();
  litProgram_->Set("uTexture", 0);
  litProgram_->Set("uShadowMap", 1);
  overlayProgram_->Use();
  overlayProgram_->Set("uTexture", 0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceBuffer_);

  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVbo_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  const GLsizei stride = kOverlayFloats * sizeof(float);
  const GLint sizes[] = {2, 2, 4, 2, 4};
  size_t offset = 0;
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[i]);
  }
  glBindVertexArray(0);

  quality_ = quality;
  settings_ = QualitySettings::For(quality);
  ApplyQuality();
  text_ = TextRenderer::Open(this);
  lastFrameCounter_ = SDL_GetPerformanceCounter();
  CheckErrors();
  return true;
}

Renderer::~Renderer() {
  screenshots_.WaitForAll();
  text_.reset();  // frees its textures through this renderer
  for (uint32_t i = 1; i <= meshes_.size(); ++i) DestroyMesh({i});
  for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture);
  glDeleteTextures(1, &whiteTexture_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteFramebuffers(1, &msaaFbo_);
  glDeleteRenderbuffers(1, &msaaColor_);
  glDeleteRenderbuffers(1, &msaaDepth_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &overlayVao_);
  glDeleteBuffers(1, &overlayVbo_);
  glDeleteBuffers(1, &instanceBuffer_);
}

MeshId Renderer::CreateMesh(const MeshData& data) {
  if (data.Empty()) {
    LogWarning("render: empty mesh not created");
    return {};
  }
  Mesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glGenBuffers(1, &mesh.ibo);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  // The instance columns are pointed into the shared instance buffer per batch.
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(kInstanceLocation + c);
    glVertexAttribDivisor(kInstanceLocation + c, 1);
  }
  glBindVertexArray(0);
  mesh.indexCount = static_cast<int>(data.indices.size());
  mesh.radius = data.BoundingRadius();
  mesh.alive = true;
  meshes_.push_back(mesh);
  return {static_cast<uint32_t>(meshes_.size())};
}

void Renderer::DestroyMesh(MeshId id) {
  if (!id.Valid() || id.value > meshes_.size() || !meshes_[id.value - 1].alive) return;
  Mesh& mesh = meshes_[id.value - 1];
  glDeleteVertexArrays(1, &mesh.vao);
  glDeleteBuffers(1, &mesh.vbo);
  glDeleteBuffers(1, &mesh.ibo);
  mesh = Mesh{};  // ids are not reused, so a stale id draws nothing
}

MaterialId Renderer::CreateMaterial(const Material& material) {
  materials_.push_back(material);
  return {static_cast<uint32_t>(materials_.size())};
}

void Renderer::SetMaterial(MaterialId id, const Material& material) {
  if (!id.Valid() || id.value > materials_.size()) {
    LogWarning("render: SetMaterial on an unknown material");
    return;
  }
  materials_[id.value - 1] = material;
}

TextureId Renderer::CreateTexture(int width, int height, const uint8_t* rgba) {
  return CreateTexture(width, height, rgba, {});
}

TextureId Renderer::CreateTexture(int width, int height, const uint8_t* rgba,
                                  TextureOptions options) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize || !rgba) {
    LogError("render: bad texture size " + std::to_string(width) + "x" + std::to_string(height));
    return {};
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (options.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  TextureId id{nextTexture_++};
  textures_[id.value] = texture;
  return id;
}

void Renderer::DestroyTexture(TextureId id) {
  auto it = textures_.find(id.value);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second);
  textures_.erase(it);
}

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

void Renderer::ApplyQuality() {
  int size = settings_.shadowMapSize;
  if (size == shadowSize_) return;
  glDeleteTextures(1, &shadowTexture_);
  glDeleteFramebuffers(1, &shadowFbo_);
  shadowTexture_ = shadowFbo_ = 0;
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
    glDeleteTextures(1, &shadowTexture_);
    glDeleteFramebuffers(1, &shadowFbo_);
    shadowTexture_ = shadowFbo_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::EnsureTargets(int width, int height) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  int samples = std::min(settings_.msaaSamples, static_cast<int>(maxSamples));
  if (samples <= 1) samples = 0;
  if (width == targetWidth_ && height == targetHeight_ && samples == targetSamples_) return;
  targetWidth_ = width;
  targetHeight_ = height;
  targetSamples_ = samples;
  glDeleteFramebuffers(1, &msaaFbo_);
  glDeleteRenderbuffers(1, &msaaColor_);
  glDeleteRenderbuffers(1, &msaaDepth_);
  msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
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

void Renderer::Cull(const RenderList& list, const Mat4& viewProj, const Mat4* lightViewProj,
                    float drawDistance) {
  visible_.clear();
  casters_.clear();
  depths_.resize(list.items.size());
  auto planes = FrustumPlanes(viewProj);
  std::array<Plane, 6> lightPlanes{};
  if (lightViewProj) lightPlanes = FrustumPlanes(*lightViewProj);
  auto inside = [](const std::array<Plane, 6>& frustum, Vec3 centre, float radius) {
    for (const Plane& p : frustum)
      if (Dot(p.n, centre) + p.d < -radius) return false;
    return true;
  };
  Vec3 eye = list.camera.position;
  for (uint32_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (!item.mesh.Valid() || item.mesh.value > meshes_.size() || !item.material.Valid() ||
        item.material.value > materials_.size())
      continue;
    const Mesh& mesh = meshes_[item.mesh.value - 1];
    if (!mesh.alive) continue;
    Vec3 centre = Translation(item.model);
    float radius = mesh.radius * MaxScale(item.model);
    float gap = std::max(Distance(centre, eye) - radius, 0.0f);
    depths_[i] = gap;
    // Casters only where the shadow map looks: the rest would be drawn for nothing.
    if (lightViewProj && item.castsShadow && gap <= settings_.shadowDistance &&
        inside(lightPlanes, centre, radius))
      casters_.push_back(i);
    if (gap <= drawDistance && inside(planes, centre, radius)) visible_.push_back(i);
  }
  stats_.itemsDrawn = static_cast<int>(visible_.size());
  stats_.itemsCulled = static_cast<int>(list.items.size() - visible_.size());
  stats_.shadowCasters = static_cast<int>(casters_.size());
}

void Renderer::BuildBatches(const RenderList& list, const std::vector<uint32_t>& items,
                            bool byMaterial, float drawDistance, std::vector<Batch>& out) {
  out.clear();
  sortKeys_.clear();
  for (uint32_t i : items) {
    const DrawItem& item = list.items[i];
    uint64_t key = static_cast<uint64_t>(item.mesh.value & 0x1fffff) << 16;
    if (byMaterial) {
      // Runs of one material and mesh; inside a run, near to far so the depth test
      // spares the pixels behind. Transparent runs go last and far to near, to blend.
      bool transparent = materials_[item.material.value - 1].Transparent();
      auto depth = static_cast<uint64_t>(Clamp01(depths_[i] / drawDistance) * 65535.0f);
      if (transparent) depth = 65535 - depth;
      key |= (uint64_t{transparent} << 63) |
             (static_cast<uint64_t>(item.material.value & 0x1fffff) << 37) | depth;
    }
    sortKeys_.emplace_back(key, i);
  }
  std::sort(sortKeys_.begin(), sortKeys_.end());
  for (auto [key, i] : sortKeys_) {
    const DrawItem& item = list.items[i];
    uint32_t material = byMaterial ? item.material.value : 0;
    int instance = static_cast<int>(instanceData_.size() / kInstanceFloats);
    instanceData_.insert(instanceData_.end(), item.model.m, item.model.m + kInstanceFloats);
    if (!out.empty() && out.back().mesh == item.mesh.value && out.back().material == material)
      ++out.back().count;
    else
      out.push_back({item.mesh.value, material, instance, 1});
  }
}

void Renderer::BindInstances(int first) {
  const GLsizei stride = kInstanceFloats * sizeof(float);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kInstanceLocation + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(
                              static_cast<size_t>(first) * stride + c * 4 * sizeof(float)));
}

void Renderer::DrawBatches(std::span<const Batch> batches, ShaderProgram* program,
                           bool withMaterials) {
  uint32_t boundMaterial = 0;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (const Batch& batch : batches) {
    const Mesh& mesh = meshes_[batch.mesh - 1];
    glBindVertexArray(mesh.vao);
    if (withMaterials && batch.material != boundMaterial) {
      const Material& material = materials_[batch.material - 1];
      boundMaterial = batch.material;
      program->Set("uColor", material.color);
      auto texture = textures_.find(material.texture.value);
      bool textured = texture != textures_.end();
      program->Set("uTextured", textured ? 1 : 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, textured ? texture->second : whiteTexture_);
    }
    BindInstances(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
}

Mat4 Renderer::LightViewProj(const RenderList& list) const {
  Vec3 dir = Normalize(list.light.direction);
  if (Length(dir) < 0.5f) dir = {0, -1, 0};
  Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
  float distance = settings_.shadowDistance;
  float radius = distance * 0.6f;
  Vec3 forward = list.camera.rotation * Vec3::Forward();
  Vec3 centre = list.camera.position + forward * (distance * 0.4f);
  // Snap the centre to whole shadow texels so edges do not crawl as the camera moves.
  Mat4 rotation = Mat4::LookAt(Vec3::Zero(), dir, up);
  Vec3 local = rotation.MultiplyPoint(centre);
  float texel = 2 * radius / static_cast<float>(std::max(shadowSize_, 1));
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  centre = rotation.Inverse().MultiplyPoint(local);
  float back = radius * 2 + 50;  // room for tall casters behind the covered area
  Mat4 view = Mat4::LookAt(centre - dir * back, centre, up);
  return Mat4::Ortho(-radius, radius, -radius, radius, 0.1f, back + radius * 2) * view;
}

void Renderer::DrawSky(const RenderList& list, const Mat4& projection) {
  Mat4 view = list.camera.View();
  view.At(0, 3) = view.At(1, 3) = view.At(2, 3) = 0;
  skyProgram_->Use();
  skyProgram_->Set("uInvViewProj", (projection * view).Inverse());
  skyProgram_->Set("uZenith", list.sky.zenith);
  skyProgram_->Set("uHorizon", list.sky.horizon);
  skyProgram_->Set("uGround", list.sky.ground);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // one triangle in screen space: nothing to cull
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

void Renderer::Render(const RenderList& list, const OverlayBatch& overlay) {
  uint64_t now = SDL_GetPerformanceCounter();
  float ms = static_cast<float>(now - lastFrameCounter_) * 1000.0f /
             static_cast<float>(SDL_GetPerformanceFrequency());
  lastFrameCounter_ = now;
  stats_.frameMs = stats_.frameMs == 0 ? ms : stats_.frameMs * 0.9f + ms * 0.1f;
  stats_.drawCalls = 0;

  int width = window_.Width(), height = window_.Height();
  if (width <= 0 || height <= 0) return;  // minimised
  EnsureTargets(width, height);

  Camera camera = list.camera;
  camera.farPlane = std::min(camera.farPlane, settings_.drawDistance);
  camera.nearPlane = std::clamp(camera.nearPlane, 0.01f, camera.farPlane * 0.5f);
  Mat4 projection = camera.Projection(static_cast<float>(width) / static_cast<float>(height));
  Mat4 viewProj = projection * camera.View();
  bool shadows = list.light.shadows && shadowFbo_ != 0;
  Mat4 lightViewProj = shadows ? LightViewProj(list) : Mat4::Identity();
  Cull(list, viewProj, shadows ? &lightViewProj : nullptr, camera.farPlane);

  instanceData_.clear();
  BuildBatches(list, visible_, true, camera.farPlane, batches_);
  BuildBatches(list, casters_, false, camera.farPlane, shadowBatches_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each frame, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
               instanceData_.data(), GL_STREAM_DRAW);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view mirrors the left-handed world (see Mat4::LookAt)
  glDisable(GL_BLEND);

  if (shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depthProgram_->Use();
    depthProgram_->Set("uLightViewProj", lightViewProj);
    DrawBatches(shadowBatches_, depthProgram_.get(), false);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glViewport(0, 0, width, height);
  glClear(GL_DEPTH_BUFFER_BIT);  // the sky covers every pixel left, so no colour clear

  float fogStart = camera.farPlane * 0.6f, fogEnd = camera.farPlane;
  litProgram_->Use();
  litProgram_->Set("uViewProj", viewProj);
  litProgram_->Set("uLightViewProj", lightViewProj);
  litProgram_->Set("uShadows", shadows ? 1 : 0);
  litProgram_->Set("uLightDir", Normalize(list.light.direction));
  litProgram_->Set("uLightColor", list.light.color);
  litProgram_->Set("uAmbient", list.light.ambient);
  litProgram_->Set("uCameraPos", camera.position);
  litProgram_->Set("uCameraForward", camera.rotation * Vec3::Forward());
  litProgram_->Set("uFogColor", list.sky.horizon);
  litProgram_->Set("uFog", Vec2{1 / (fogEnd - fogStart), -fogStart / (fogEnd - fogStart)});
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
  auto firstTransparent = std::find_if(batches_.begin(), batches_.end(), [this](const Batch& b) {
    return materials_[b.material - 1].Transparent();
  });
  size_t opaque = static_cast<size_t>(firstTransparent - batches_.begin());
  DrawBatches(std::span(batches_).first(opaque), litProgram_.get(), true);
  DrawSky(list, projection);
  if (opaque < batches_.size()) {
    litProgram_->Use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(std::span(batches_).subspan(opaque), litProgram_.get(), true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);  // a depth texture bound while it is a target is an error
  glActiveTexture(GL_TEXTURE0);

  if (msaaFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  if (statsVisible_) {
    OverlayBatch withStats = overlay;
    AddFrameStats(withStats);
    DrawOverlay(withStats, width, height);
  } else {
    DrawOverlay(overlay, width, height);
  }
  if (text_) text_->EndFrame();

  framePending_ = true;
  std::vector<PendingShot> shots;
  shots.swap(pendingShots_);
  for (PendingShot& shot : shots) Capture(std::move(shot));
  CheckErrors();
}

void Renderer::DrawOverlay(const OverlayBatch& overlay, int width, int height) {
  if (overlay.Items().empty()) return;
  overlayVertices_.clear();
  struct Run {
    GLuint texture;
    int first, count;
  };
  std::vector<Run> runs;
  for (const OverlayItem& item : overlay.Items()) {
    OverlayRect r = item.rect;
    OverlayRect uv = item.uv;
    GLuint texture = whiteTexture_;
    if (!item.text.empty()) {
      const TextRenderer::Image* image = text_ ? text_->Get(item.text, item.textSize) : nullptr;
      auto it = image ? textures_.find(image->texture.value) : textures_.end();
      if (it == textures_.end()) continue;
      r.width = static_cast<float>(image->width);
      r.height = static_cast<float>(image->height);
      uv = {0, 0, 1, 1};
      texture = it->second;
    } else if (item.texture.Valid()) {
      auto it = textures_.find(item.texture.value);
      if (it == textures_.end()) continue;  // freed texture: draw nothing rather than white
      texture = it->second;
    }
    float radial = 0;
    if (item.fill.method == FillMethod::Horizontal) {
      float a = item.fill.amount;
      float cut = r.width * (1 - a), uvCut = uv.width * (1 - a);
      if (item.fill.reversed) {
        r.x += cut;
        uv.x += uvCut;
      }
      r.width -= cut;
      uv.width -= uvCut;
    } else if (item.fill.method == FillMethod::Radial360 && item.fill.amount < 1) {
      radial = 2;
    }
    const Vec4& c = item.color;
    float corners[4][4] = {{r.x, r.y, 0, 0},
                           {r.x + r.width, r.y, 1, 0},
                           {r.x + r.width, r.y + r.height, 1, 1},
                           {r.x, r.y + r.height, 0, 1}};
    if (item.rotation != 0) {
      // Screen y points down, so a counter-clockwise turn on screen is clockwise in these axes.
      const float radians = item.rotation * 3.14159265f / 180.0f;
      const float cs = std::cos(radians), sn = std::sin(radians);
      for (auto& k : corners) {
        const float dx = k[0] - item.pivot.x, dy = k[1] - item.pivot.y;
        k[0] = item.pivot.x + dx * cs + dy * sn;
        k[1] = item.pivot.y - dx * sn + dy * cs;
      }
    }
    for (int index : {0, 1, 2, 0, 2, 3}) {
      const float* k = corners[index];
      float local[2] = {k[2], k[3]};
      // Local coordinates stay 0..1 over the whole image so the radial sweep is centred.
      float v[kOverlayFloats] = {k[0], k[1], uv.x + uv.width * local[0], uv.y + uv.height * local[1],
                                 c.x,  c.y,  c.z, c.w, local[0], local[1], radial,
                                 item.fill.amount, item.fill.reversed ? 1.0f : 0.0f, 0};
      overlayVertices_.insert(overlayVertices_.end(), v, v + kOverlayFloats);
    }
    int first = static_cast<int>(overlayVertices_.size() / kOverlayFloats) - 6;
    if (!runs.empty() && runs.back().texture == texture)
      runs.back().count += 6;
    else
      runs.push_back({texture, first, 6});
  }
  if (runs.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  overlayProgram_->Use();
  overlayProgram_->Set("uProjection", Mat4::Ortho(0, static_cast<float>(width),
                                                  static_cast<float>(height), 0, -1, 1));
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayVertices_.size() * sizeof(float)),
               overlayVertices_.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& run : runs) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

void Renderer::AddFrameStats(OverlayBatch& overlay) {
  char line[128];
  float fps = stats_.frameMs > 0 ? 1000.0f / stats_.frameMs : 0;
  std::snprintf(line, sizeof line, "%.0f fps  %.1f ms  %d draws  %d items", fps, stats_.frameMs,
                stats_.drawCalls, stats_.itemsDrawn);
  Vec2 size = text_ ? text_->Measure(line, 16) : Vec2{};
  overlay.AddRect({4, 4, size.x + 8, size.y + 4}, {0, 0, 0, 0.6f});
  overlay.AddText(line, {8, 6}, 16, {1, 1, 1, 1});
}

void Renderer::Present() {
  window_.SwapBuffers();
  framePending_ = false;
}

void Renderer::Screenshot(std::string path, ScreenshotWriter::Done done) {
  if (framePending_)
    Capture({std::move(path), std::move(done)});
  else
    pendingShots_.push_back({std::move(path), std::move(done)});
}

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
  screenshots_.Submit(std::move(shot.path), width, height, std::move(pixels), std::move(shot.done));
}

void Renderer::CheckErrors() {
  GLenum error = glGetError();
  if (error == GL_NO_ERROR) return;
  while (glGetError() != GL_NO_ERROR) {
  }
  // Once is enough to find it; every frame would drown the log.
  if (reportedGlError_) return;
  reportedGlError_ = true;
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", error);
  LogError(std::string("render: OpenGL error ") + code);
}

}  // namespace kl
